# Shared set-up for scripts/run, scripts/test, scripts/bench: packages, build,
# a Wine prefix of the build tree's own, a private wineserver and a virtual display.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
export WINEPREFIX="$BUILD/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64

STARTED_PIDS=()
STARTED_XVFB=""

need_packages() {
    local missing=()
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
    command -v wine >/dev/null || missing+=(wine64)
    command -v Xvfb >/dev/null || missing+=(xvfb)
    command -v xdotool >/dev/null || missing+=(xdotool)
    command -v import >/dev/null || missing+=(imagemagick)
    command -v cmake >/dev/null || missing+=(cmake)
    command -v ninja >/dev/null || missing+=(ninja-build)
    command -v chmcmd >/dev/null || missing+=(fp-utils)
    command -v python3 >/dev/null || missing+=(python3)
    python3 -c "import yaml" 2>/dev/null || missing+=(python3-yaml)
    [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
    # Native clang and its libFuzzer runtime, for scripts/fuzz (the meta
    # packages follow the distribution's clang version).
    command -v clang++ >/dev/null || missing+=(clang)
    ls "$(clang++ --print-runtime-dir 2>/dev/null)"/libclang_rt.fuzzer*.a >/dev/null 2>&1 || missing+=(libclang-rt-dev)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
    fi
}

build_all() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    cmake --build "$BUILD" -j "$(nproc)"
}

# Tests make a prefix folder or file refuse writes (chattr +i) for a moment;
# one killed meanwhile must not leave it so.
release_prefix() {
    chattr -i "$WINEPREFIX/drive_c/windows" "$WINEPREFIX"/drive_c/windows/*.INI \
        "$WINEPREFIX"/drive_c/users/*/AppData/Roaming "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/*.INI \
        >/dev/null 2>&1 || true
}

cleanup() {
    local rc=$?
    release_prefix
    wineserver -k >/dev/null 2>&1 || true
    for p in "${STARTED_PIDS[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
    if [ -n "$STARTED_XVFB" ]; then
        kill "$STARTED_XVFB" >/dev/null 2>&1 || true
        wait "$STARTED_XVFB" 2>/dev/null || true
    fi
    return $rc
}

start_display() {
    # Xvfb on a free display number; a test run always gets its own.
    local n
    for n in $(seq 91 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        STARTED_XVFB=$!
        for _ in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        if kill -0 "$STARTED_XVFB" 2>/dev/null; then
            export DISPLAY=":$n"
            return 0
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}

start_wine() {
    if [ ! -f "$WINEPREFIX/.quellan-ready" ]; then
        echo "Creating Wine prefix in $WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        # Without a window manager every hide or destroy stalls for 2 s unless
        # Wine manages its own windows.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.quellan-ready"
    fi
    wineserver -p </dev/null >/dev/null 2>&1
    # A crashing program would otherwise wait on Wine's crash dialog until the
    # test's time limit; this way winedbg prints a backtrace and it ends.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
    # Wine's services start with the first process of a session and keep its
    # output open: start them here, or CTest waits for them after every test.
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}
