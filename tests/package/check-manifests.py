#!/usr/bin/env python3
"""Checks the Scoop and winget manifests that scripts/package writes beside
the release zip: the fields each manager's published manifest format
requires, of the types it requires, and that they describe this zip: its
version, its SHA-256, and the program at the path they name in it.

    check-manifests.py DIST VERSION

Prints every fault found; exits 1 if there is any.
"""
import hashlib
import json
import os
import re
import struct
import sys
import zipfile

try:
    import yaml
except ImportError:
    sys.exit("reading the winget manifests needs PyYAML (Debian: python3-yaml)")

IDENTIFIER = "Quellan.Quellan"
COMMAND = "quellan"
URL = re.compile(r"https?://.+")
IDENTIFIER_FORM = re.compile(r'[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}')
TRIPLE = re.compile(r"\d+\.\d+\.\d+")
MACHINES = {"x86": 0x14C, "x64": 0x8664, "arm64": 0xAA64}
IMAGE_FILE_DLL = 0x2000

# Scoop: version, description, homepage, license, and for a download url
# with its hash; bin for the command.
SCOOP_FIELDS = {"version": str, "description": str, "homepage": str, "license": (str, dict),
                "url": str, "hash": str, "bin": (str, list)}
# winget 1.6.0, per manifest type: its required fields; the installer needs
# the three below in each entry of Installers.
WINGET_FIELDS = {
    "version": {"PackageIdentifier": str, "PackageVersion": str, "DefaultLocale": str,
                "ManifestType": str, "ManifestVersion": str},
    "defaultLocale": {"PackageIdentifier": str, "PackageVersion": str, "PackageLocale": str,
                      "Publisher": str, "PackageName": str, "License": str,
                      "ShortDescription": str, "ManifestType": str, "ManifestVersion": str},
    "installer": {"PackageIdentifier": str, "PackageVersion": str, "Installers": list,
                  "ManifestType": str, "ManifestVersion": str},
}
INSTALLER_FIELDS = {"Architecture": str, "InstallerUrl": str, "InstallerSha256": str}
# Lengths the winget schema allows.
LENGTHS = {"Publisher": (2, 256), "PackageName": (2, 256), "License": (3, 512),
           "ShortDescription": (3, 256), "Copyright": (3, 512), "Moniker": (1, 40)}


class Faults(list):
    def expect(self, what, actual, expected):
        if actual != expected:
            self.append(f"{what}: {actual!r}, expected {expected!r}")

    def require(self, where, mapping, fields):
        for name, kind in fields.items():
            if name not in mapping:
                self.append(f"{where}: no {name}")
            elif not isinstance(mapping[name], kind) or mapping[name] in ("", [], {}):
                self.append(f"{where}: {name} is {mapping[name]!r}, not of the required type")


def text_of(path, faults):
    with open(path, "rb") as source:
        data = source.read()
    name = os.path.basename(path)
    for what, bad in (("a carriage return", b"\r" in data), ("a tab", b"\t" in data),
                      ("no final line end", not data.endswith(b"\n")),
                      ("an empty last line", data.endswith(b"\n\n"))):
        if bad:
            faults.append(f"{name}: {what}")
    return data.decode("utf-8")


class Release:
    def __init__(self, dist, version):
        self.version = version
        self.zip_name = f"Quellan-{version}-win64.zip"
        path = os.path.join(dist, self.zip_name)
        with open(path, "rb") as source:
            self.sha256 = hashlib.sha256(source.read()).hexdigest()
        with zipfile.ZipFile(path) as archive:
            self.files = {info.filename: archive.read(info) for info in archive.infolist()
                          if not info.is_dir()}

    def machine(self, relative):
        """The architecture a program in the zip is built for, by its PE
        header; None for anything else, a DLL too."""
        image = self.files.get(relative, b"")
        if len(image) < 0x40:
            return None
        pe = struct.unpack_from("<I", image, 0x3C)[0]
        if image[pe:pe + 4] != b"PE\0\0":
            return None
        code, characteristics = struct.unpack_from("<H16xH", image, pe + 4)
        if characteristics & IMAGE_FILE_DLL:
            return None
        return next((name for name, value in MACHINES.items() if value == code), hex(code))

    def check_url(self, what, url, faults):
        if not isinstance(url, str) or not URL.fullmatch(url) or not url.endswith("/" + self.zip_name):
            faults.append(f"{what}: {url!r} is no address of {self.zip_name}")

    def check_program(self, what, relative, faults):
        """The program's architecture, or None (a fault) if the zip holds no program there."""
        machine = self.machine(relative)
        if relative not in self.files:
            faults.append(f"{what}: {relative!r} is not in {self.zip_name} (it holds {sorted(self.files)})")
        elif machine is None:
            faults.append(f"{what}: {relative!r} in {self.zip_name} is no Windows program")
        return machine


def scoop_programs(manifest):
    """(path in the zip, command) for each entry of bin."""
    folder = manifest.get("extract_dir", "")
    entries = manifest.get("bin", [])
    for entry in [entries] if isinstance(entries, str) else entries:
        entry = [entry] if isinstance(entry, str) else entry
        command = entry[1] if len(entry) > 1 else os.path.splitext(os.path.basename(entry[0]))[0]
        yield "/".join(filter(None, (folder, entry[0].replace("\\", "/")))), command


def check_scoop(dist, release, faults):
    manifest = json.loads(text_of(os.path.join(dist, "quellan.json"), faults))
    faults.require("quellan.json", manifest, SCOOP_FIELDS)
    faults.expect("quellan.json version", manifest.get("version"), release.version)
    faults.expect("quellan.json hash", str(manifest.get("hash")).lower().removeprefix("sha256:"),
                  release.sha256)
    release.check_url("quellan.json url", manifest.get("url"), faults)
    if not URL.fullmatch(str(manifest.get("homepage"))):
        faults.append(f"quellan.json homepage: {manifest.get('homepage')!r} is no address")
    programs = list(scoop_programs(manifest))
    faults.expect("quellan.json commands", [command.lower() for _, command in programs], [COMMAND])
    for relative, _ in programs:
        release.check_program("quellan.json bin", relative, faults)


def winget_files(dist, version):
    publisher, package = IDENTIFIER.split(".", 1)
    folder = os.path.join(dist, "winget", "manifests", publisher[0].lower(), publisher, package, version)
    return folder, {
        "version": f"{IDENTIFIER}.yaml",
        "defaultLocale": f"{IDENTIFIER}.locale.en-US.yaml",
        "installer": f"{IDENTIFIER}.installer.yaml",
    }


def load_winget(dist, release, faults):
    folder, names = winget_files(dist, release.version)
    present = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    faults.expect(f"files in {os.path.relpath(folder, dist)}", present, sorted(names.values()))
    manifests = {}
    for kind, name in names.items():
        if name in present:
            manifests[kind] = yaml.safe_load(text_of(os.path.join(folder, name), faults)) or {}
    return manifests


def check_winget_common(manifests, release, faults):
    for kind, manifest in manifests.items():
        faults.require(kind, manifest, WINGET_FIELDS[kind])
        faults.expect(f"{kind} ManifestType", manifest.get("ManifestType"), kind)
        faults.expect(f"{kind} PackageIdentifier", manifest.get("PackageIdentifier"), IDENTIFIER)
        if not IDENTIFIER_FORM.fullmatch(str(manifest.get("PackageIdentifier"))):
            faults.append(f"{kind} PackageIdentifier: {manifest.get('PackageIdentifier')!r} is of no allowed form")
        faults.expect(f"{kind} PackageVersion", manifest.get("PackageVersion"), release.version)
        if not TRIPLE.fullmatch(str(manifest.get("ManifestVersion"))):
            faults.append(f"{kind} ManifestVersion: {manifest.get('ManifestVersion')!r}")
        for name, (shortest, longest) in LENGTHS.items():
            if name in manifest and not shortest <= len(str(manifest[name])) <= longest:
                faults.append(f"{kind} {name}: {manifest[name]!r} is not {shortest} to {longest} long")
    faults.expect("ManifestVersions", len({str(m.get("ManifestVersion")) for m in manifests.values()}), 1)
    if "version" in manifests and "defaultLocale" in manifests:
        faults.expect("defaultLocale PackageLocale", manifests["defaultLocale"].get("PackageLocale"),
                      manifests["version"].get("DefaultLocale"))


def check_winget_installer(manifest, release, faults):
    installers = manifest.get("Installers") or [{}]
    for index, entry in enumerate(installers):
        where = f"installer Installers[{index}]"
        faults.require(where, entry, INSTALLER_FIELDS)
        setting = {**manifest, **entry}
        faults.expect(f"{where} InstallerType", setting.get("InstallerType"), "zip")
        faults.expect(f"{where} NestedInstallerType", setting.get("NestedInstallerType"), "portable")
        faults.expect(f"{where} InstallerSha256", entry.get("InstallerSha256"), release.sha256.upper())
        release.check_url(f"{where} InstallerUrl", entry.get("InstallerUrl"), faults)
        nested = setting.get("NestedInstallerFiles") or [{}]
        faults.expect(f"{where} aliases", [n.get("PortableCommandAlias") for n in nested], [COMMAND])
        for file in nested:
            relative = str(file.get("RelativeFilePath")).replace("\\", "/")
            machine = release.check_program(f"{where} RelativeFilePath", relative, faults)
            if machine:
                faults.expect(f"{where} Architecture ({relative} is {machine})", entry.get("Architecture"), machine)


def main(dist, version):
    faults = Faults()
    release = Release(dist, version)
    check_scoop(dist, release, faults)
    manifests = load_winget(dist, release, faults)
    check_winget_common(manifests, release, faults)
    if "installer" in manifests:
        check_winget_installer(manifests["installer"], release, faults)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} faults in the manifests of {release.zip_name} ({release.sha256})")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
