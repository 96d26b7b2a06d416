#!/usr/bin/env python3
"""Writes the package managers' manifests for one release zip.

    make-manifests.py ZIP OUTPUT --version V --url URL --homepage URL
                      --publisher NAME --copyright TEXT --summary TEXT

OUTPUT (emptied first) gets quellan.json for Scoop and, under winget/, the
three files of a Windows Package Manager entry laid out as in its community
repository (winget/manifests/q/Quellan/Quellan/V/), so that a submission is
a copy. The zip holds Quellan.exe at its top, so neither names a folder in it.
Same zip and arguments, same bytes: fixed key order, LF, no time.
"""
import argparse
import hashlib
import json
import os
import re
import shutil

IDENTIFIER = "Quellan.Quellan"
PROGRAM = "Quellan.exe"
COMMAND = "quellan"
LICENSE = "MIT"
LOCALE = "en-US"
WINGET_SCHEMA = "1.6.0"


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as source:
        for block in iter(lambda: source.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def scoop(facts, digest):
    return {
        "version": facts.version,
        "description": facts.summary,
        "homepage": facts.homepage,
        "license": LICENSE,
        "url": facts.url,
        "hash": digest,
        "bin": [[PROGRAM, COMMAND]],
        "shortcuts": [[PROGRAM, "Quellan"]],
    }


def winget_head(facts):
    return {"PackageIdentifier": IDENTIFIER, "PackageVersion": facts.version}


def winget_tail(kind):
    return {"ManifestType": kind, "ManifestVersion": WINGET_SCHEMA}


def winget_version(facts):
    return {**winget_head(facts), "DefaultLocale": LOCALE, **winget_tail("version")}


def winget_locale(facts):
    return {
        **winget_head(facts),
        "PackageLocale": LOCALE,
        "Publisher": facts.publisher,
        "PublisherUrl": facts.homepage,
        "PackageName": "Quellan",
        "PackageUrl": facts.homepage,
        "License": LICENSE,
        "Copyright": facts.copyright,
        "ShortDescription": facts.summary,
        "Moniker": COMMAND,
        **winget_tail("defaultLocale"),
    }


def winget_installer(facts, digest):
    return {
        **winget_head(facts),
        "InstallerType": "zip",
        "NestedInstallerType": "portable",
        "NestedInstallerFiles": [{"RelativeFilePath": PROGRAM, "PortableCommandAlias": COMMAND}],
        "Installers": [{
            "Architecture": "x64",
            "InstallerUrl": facts.url,
            "InstallerSha256": digest.upper(),
        }],
        **winget_tail("installer"),
    }


# Plain only what no YAML reader takes for a number, a date, a boolean or
# structure (a version of three parts or more is none of them); everything
# else double-quoted, as a JSON string is a YAML one.
PLAIN = re.compile(r"[A-Za-z][A-Za-z0-9 ._/()+-]*(?<! )|https://[A-Za-z0-9._/~+-]+|[0-9]+(\.[0-9]+){2,}")


def scalar(value):
    if PLAIN.fullmatch(value) and value.lower() not in ("yes", "no", "on", "off", "true", "false", "null"):
        return value
    return json.dumps(value)


def yaml_lines(mapping, indent=""):
    lines = []
    for key, value in mapping.items():
        if isinstance(value, list):
            lines.append(f"{indent}{key}:")
            for item in value:
                inner = yaml_lines(item, indent + "  ")
                lines.append(indent + "- " + inner[0][len(indent) + 2:])
                lines.extend(inner[1:])
        else:
            lines.append(f"{indent}{key}: {scalar(value)}")
    return lines


def yaml_text(kind, mapping):
    schema = f"https://aka.ms/winget-manifest.{kind.lower()}.{WINGET_SCHEMA}.schema.json"
    header = [f"# yaml-language-server: $schema={schema}", ""]
    return "\n".join(header + yaml_lines(mapping)) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as target:
        target.write(text)


def winget_folder(output, version):
    publisher, package = IDENTIFIER.split(".", 1)
    return os.path.join(output, "winget", "manifests", publisher[0].lower(), publisher, package, version)


def main():
    parser = argparse.ArgumentParser()
    for name in ("zip", "output"):
        parser.add_argument(name)
    for name in ("version", "url", "homepage", "publisher", "copyright", "summary"):
        parser.add_argument("--" + name, required=True)
    facts = parser.parse_args()
    digest = sha256(facts.zip)

    shutil.rmtree(facts.output, ignore_errors=True)
    write(os.path.join(facts.output, "quellan.json"), json.dumps(scoop(facts, digest), indent=4) + "\n")
    folder = winget_folder(facts.output, facts.version)
    files = {
        f"{IDENTIFIER}.yaml": ("version", winget_version(facts)),
        f"{IDENTIFIER}.locale.{LOCALE}.yaml": ("defaultLocale", winget_locale(facts)),
        f"{IDENTIFIER}.installer.yaml": ("installer", winget_installer(facts, digest)),
    }
    for name, (kind, mapping) in files.items():
        write(os.path.join(folder, name), yaml_text(kind, mapping))


if __name__ == "__main__":
    main()
