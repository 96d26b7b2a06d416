#!/usr/bin/env bash
# Builds the release a second time, from a copy in another folder under
# other names, and compares it with the first (CHECK/first/dist) file by file,
# those in its subfolders (the winget manifests) too.
#   same-bytes.sh ROOT CHECK
set -euo pipefail
root=$1 check=$2
here=$(dirname "$0")

bash "$here/build-copy.sh" "$root" "$check/second place" source-copy release-tree
first_dist="$check/first/dist" second_dist="$check/second place/dist"
digest() { if [ -f "$1" ]; then sha256sum <"$1" | cut -d' ' -f1; fi; }
files() { (cd "$1" && find . -type f -printf '%P\0'); }
rc=0
# Every file of either copy, so one that only the second wrote counts too.
while IFS= read -r -d '' name; do
    a=$(digest "$first_dist/$name") b=$(digest "$second_dist/$name")
    if [ -n "$a" ] && [ "$a" = "$b" ]; then
        printf '%-28s %8d  %s  same\n' "$name" "$(stat -c %s "$first_dist/$name")" "$a"
    else
        printf '%-28s first %s, second %s: DIFFERENT\n' "$name" "${a:-missing}" "${b:-missing}"
        rc=1
    fi
done < <({ files "$first_dist"; files "$second_dist"; } | sort -zu)
exit $rc
