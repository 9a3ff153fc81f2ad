# Sourced by the smoke tests: an Xvfb server of their own, the game started
# in it, and its window found by title.

# smoke_start_xvfb <log file> <screen>: starts Xvfb on a free display number
# (exported as DISPLAY, the server's pid as smoke_xvfb) and waits for it; an
# EXIT trap takes it down.
smoke_start_xvfb() {
    local log="$1" screen="$2" number
    for _ in $(seq 20); do
        number=$((90 + RANDOM % 100))
        [ -e "/tmp/.X11-unix/X$number" ] || break
    done
    Xvfb ":$number" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
    smoke_xvfb=$!
    trap 'kill "$smoke_xvfb" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.1
    done
    export DISPLAY=":$number"
}

# smoke_setup <build dir> <name>: the build dir as an absolute path (in
# build), a fresh output folder of that name under its smoke folder (in out)
# and an Xvfb server with a 1280 x 1024 screen.
smoke_setup() {
    build="$(cd "$1" && pwd)"
    out="$build/smoke/$2"
    rm -rf "$out"
    mkdir -p "$out"
    smoke_start_xvfb "$out/xvfb.log" 1280x1024x24
}

# smoke_copy_data <build dir> <data dir>: a fresh copy of the data with the
# player's files as shipped in the data dir (the player's own stay
# untouched).
smoke_copy_data() {
    local build="$1" data="$2"
    rm -rf "$data"
    cp -r "$build/game" "$data"
    cp -r "$build/defaults/." "$data/"
}

# smoke_launch_game <build dir> <data dir> <log file>: starts the game in a
# copy made before (its pid as smoke_game, the data dir current) and makes
# the EXIT trap take down the game and Xvfb.
smoke_launch_game() {
    local build="$1" data="$2" log="$3"
    cd "$data"
    "$build/quorvan-tessaline" >"$log" 2>&1 &
    smoke_game=$!
    trap 'kill -9 "$smoke_game" 2>/dev/null || true; kill "$smoke_xvfb" 2>/dev/null || true' EXIT
}

# smoke_start_game <build dir> <data dir> <log file>: both of the above.
smoke_start_game() {
    smoke_copy_data "$1" "$2"
    smoke_launch_game "$1" "$2" "$3"
}

# smoke_find_window: prints the game window's id once it is shown (waits up
# to five seconds); nothing when it does not appear.
smoke_find_window() {
    local window=""
    for _ in $(seq 50); do
        window="$(xdotool search --name '^Quorvan Tessaline$' 2>/dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}

# smoke_changed <box> <before.png> <after.png>: prints how many pixels of
# the box (WxH+X+Y) differ by more than 10% between two screenshots; the
# crops are kept beside them.
smoke_changed() {
    local box="$1" before="$2" after="$3"
    convert "$before" -crop "$box" +repage "${before%.png}-box.png"
    convert "$after" -crop "$box" +repage "${after%.png}-box.png"
    compare -metric AE -fuzz 10% "${before%.png}-box.png" "${after%.png}-box.png" null: 2>&1 || true
}

# smoke_stop_game <log file>: ends the game with SIGTERM and fails unless it
# exits with 0.
smoke_stop_game() {
    local status=0
    kill -TERM "$smoke_game"
    wait "$smoke_game" || status=$?
    echo "smoke: exit code $status"
    [ "$status" -eq 0 ] || smoke_fail "the game did not exit with 0" "$1"
}

# smoke_fail <message> [log file]: the message (and the log) on standard
# error, then exit 1.
smoke_fail() {
    echo "smoke: $1" >&2
    [ -n "${2:-}" ] && cat "$2" >&2
    exit 1
}
