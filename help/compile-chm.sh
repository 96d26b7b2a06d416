#!/bin/sh
# Compiles the help project into one .chm file.
#   compile-chm.sh CHMCMD STAGE OUTPUT PROJECT-FILES...
# (chm-clear-times.py beside it then clears the compile time it holds)
#
# chmcmd 3.2.2 writes each [ALIAS] target into the context map as the project's
# directory followed by the topic name, so context 10018 would name a build
# path that is not inside the file. A topic's name inside the file is "/" plus
# its name in the project, so the map is right only when the project lies in
# "/". The project is therefore compiled in a private root (user and mount
# namespace, nothing visible outside) whose "/" is the staging directory.
set -eu
chmcmd=$(readlink -f "$1")
stage=$2
output=$3
shift 3
chroot=$(command -v chroot || echo /usr/sbin/chroot)

rm -rf "$stage"
mkdir -p "$stage/usr"
cp "$@" "$stage/"
ln -s usr/lib "$stage/lib"
ln -s usr/lib64 "$stage/lib64"
log="$stage.log"

fail() {
    cat "$log" >&2
    echo "$1" >&2
    exit 1
}

if unshare -r -m true 2>/dev/null; then
    private_root=yes
    unshare -r -m sh -c 'mount --rbind /usr "$1/usr" && cd "$1" && exec "$3" . "$2" Corvane.hhp' \
        sh "$stage" "$chmcmd" "$chroot" >"$log" 2>&1 || fail "chmcmd failed"
else
    private_root=no
    echo "warning: no user namespaces here; Corvane.chm's context map will name build paths" >&2
    (cd "$stage" && "$chmcmd" Corvane.hhp) >"$log" 2>&1 || fail "chmcmd failed"
fi
# chmcmd reports a broken project and still exits 0.
if grep -q -i 'corrupt\|error' "$log" || [ ! -s "$stage/Corvane.chm" ]; then
    fail "chmcmd could not compile the help project"
fi

# Every context must name a topic inside the file.
if [ "$private_root" = yes ]; then
    (cd "$stage" && chmls extractalias Corvane.chm >/dev/null 2>&1) || true
    [ -s "$stage/Corvane.ali" ] || fail "Corvane.chm has no context map"
    while IFS='=' read -r _ topic; do
        chmls -n list "$stage/Corvane.chm" 2>/dev/null | grep -q -x -F "/${topic#/}" ||
            fail "context target $topic is not a topic of Corvane.chm"
    done <"$stage/Corvane.ali"
fi
# The time of day chmcmd writes in would make every build differ.
system_entry=$(chmls -p list "$stage/Corvane.chm" 2>/dev/null | awk '$1 == 0 && $4 == "/#SYSTEM" { print $2, $3 }')
[ -n "$system_entry" ] || fail "Corvane.chm has no #SYSTEM file"
python3 "$(dirname "$0")/chm-clear-times.py" "$stage/Corvane.chm" $system_entry || fail "cannot clear the compile time"
cp "$stage/Corvane.chm" "$output"
