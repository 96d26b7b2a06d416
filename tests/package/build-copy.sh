#!/usr/bin/env bash
# Builds the release from a copy of the sources in a folder of its own, as a
# second checkout elsewhere would, with scripts/package of that copy. DIR/dist
# then holds the zip, its manifests and the three files that went into it.
#   build-copy.sh ROOT DIR SOURCE-NAME BUILD-NAME
set -euo pipefail
root=$1 dir=$2 source=$3 build=$4

# One time for the entries of every copy's zip: the commit's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)
    export SOURCE_DATE_EPOCH
fi

# The files a checkout holds (with the changes not yet committed); the build
# folder stays between runs, so an unchanged file is not compiled again.
rm -rf "${dir:?}/$source" "$dir/dist"
mkdir -p "$dir/$source"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z -co --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        xargs -0 cp -p --parents -t "$dir/$source")
else
    (cd "$root" && tar -c --exclude='./build*' --exclude=./dist .) | tar -x -p -C "$dir/$source"
fi

RELEASE_BUILD="$dir/$build" DIST="$dir/dist" bash "$dir/$source/scripts/package"
cp "$dir/$build"/bin/Quellan.exe "$dir/$build"/bin/Pellix.dll "$dir/$build"/bin/Corvane.chm "$dir/dist/"
