#!/usr/bin/env bash
# Builds the release a second time, from a copy in another folder under
# other names, and compares it with the first (CHECK/first/dist) file by file.
#   same-bytes.sh ROOT CHECK
set -euo pipefail
root=$1 check=$2
here=$(dirname "$0")

bash "$here/build-copy.sh" "$root" "$check/second place" source-copy release-tree
rc=0
for first in "$check"/first/dist/*; do
    name=$(basename "$first")
    second="$check/second place/dist/$name"
    a=$(sha256sum <"$first" | cut -d' ' -f1)
    b=$(sha256sum <"$second" 2>/dev/null | cut -d' ' -f1 || true)
    if [ "$a" = "$b" ]; then
        printf '%-28s %8d  %s  same\n' "$name" "$(stat -c %s "$first")" "$a"
    else
        printf '%-28s first %s, second %s: DIFFERENT\n' "$name" "$a" "${b:-missing}"
        rc=1
    fi
done
exit $rc
