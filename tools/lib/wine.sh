# Sourced by tools/test, tools/demo and the build's wine-run: the Wine settings of this project,
# the prefix made once, and an Xvfb display of our own. Functions only; nothing runs on source.

# Exports the settings for the 32-bit prefix PREFIX: no debug output, no menu builder, no .NET or
# Gecko installers.
wine_env() {
    export WINEPREFIX="$1"
    export WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
}

# Runs a Wine command with code page 936 (LANG alone does not give it).
run_wine() { LC_ALL=zh_CN.UTF-8 "$@"; }

# Makes $WINEPREFIX once, under a lock, since several callers may start at the same time.
wine_prefix_ready() {
    [ -f "$WINEPREFIX/.tarnwick-ready" ] && return 0
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.tarnwick-ready" ]; then
            rm -rf "$WINEPREFIX"
            run_wine wineboot -i </dev/null >/dev/null 2>&1
            # Without a window manager, every hidden or closed window otherwise stalls about 2 s.
            run_wine wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.tarnwick-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# Starts Xvfb on a free display number, written to FILE; sets xvfb_pid and exports DISPLAY.
start_xvfb() {
    local file=$1
    : >"$file"
    Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp -noreset 7>"$file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -1 "$file")"
}
