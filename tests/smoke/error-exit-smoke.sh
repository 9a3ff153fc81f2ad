#!/usr/bin/env bash
# The real game under Xvfb ends at once when its play screen meets an error
# or loses its display. With the fly block's sprite missing from its scratch
# copy of the data, NEW GAME raises an error while the first level loads:
# the game shows it and exits with 255 within a few seconds, its player
# files as shipped. Where the X server has core fonts, the error comes in
# SDL's box, which is answered as a player would (Enter on the box, given
# the focus); where it has none, SDL shows no box and the error comes on
# standard error. Then, on a whole copy, NEW GAME and the display server
# taken away during play: the game ends within a few seconds, and not by a
# signal.
# Usage: error-exit-smoke.sh <build dir> [box]
# With "box" (a server known to have the core fonts) the error must come in
# the box, and the box must be answered.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"
smoke_setup "$1" error-exit
want_box=0
[ "${2:-}" = box ] && want_box=1

# new_game <log file>: NEW GAME by keys. The pointer rests in the middle of
# the centred window, over OPTIONS; the first key hides it; Up twice is NEW
# GAME.
new_game() {
    local window key
    window="$(smoke_find_window)"
    [ -n "$window" ] || smoke_fail "the game's window did not appear" "$1"
    sleep 1
    for key in Up Up Return; do
        xdotool key --window "$window" "$key"
        sleep 0.2
    done
}

# find_box: prints the id of SDL's box once the server shows it, found as
# an X client finds it, among the root window's children by its title
# "Message"; nothing while there is none.
find_box() {
    local box
    for box in $(xwininfo -root -children 2>/dev/null | awk '$2 == "\"Message\":" {print $1}'); do
        if xwininfo -id "$box" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$box"
            return 0
        fi
    done
}

# wait_end <seconds>: waits that long at most for the game to end; its exit
# code in status. A box the game shows gets the focus and a real Enter until
# the game ends: box_shown is then 1, box_enters the Enters it took, and
# box_answered 1 once the game has ended (it cannot while its box is open).
# Fails when the game is still running.
wait_end() {
    local box
    box_shown=0
    box_enters=0
    box_answered=0
    for _ in $(seq $(($1 * 10))); do
        if ! kill -0 "$smoke_game" 2>/dev/null; then
            status=0
            wait "$smoke_game" || status=$?
            box_answered=$box_shown
            return 0
        fi
        box="$(find_box)"
        if [ -n "$box" ]; then
            box_shown=1
            if xdotool windowfocus --sync "$box" 2>/dev/null && xdotool key Return 2>/dev/null; then
                box_enters=$((box_enters + 1))
            fi
        fi
        sleep 0.1
    done
    return 1
}

# A sprite missing: the error, then 255.
data="$out/missing-sprite"
smoke_copy_data "$build" "$data"
rm "$data/sprites/skin1_fly_block.bmp"
smoke_launch_game "$build" "$data" "$out/missing-sprite.log"
new_game "$out/missing-sprite.log"
wait_end 5 || smoke_fail "the game did not end within 5 s of the error (box shown: $box_shown)" \
    "$out/missing-sprite.log"
on_stderr=0
grep -q "skin1_fly_block.bmp" "$out/missing-sprite.log" && on_stderr=1
echo "smoke: missing sprite: exit code $status, box shown: $box_shown," \
    "box answered: $box_answered (Enters: $box_enters), error on standard error: $on_stderr"
[ "$status" -eq 255 ] || smoke_fail "the game did not exit with 255" "$out/missing-sprite.log"
[ "$box_answered" -eq 1 ] || [ "$on_stderr" -eq 1 ] ||
    smoke_fail "the error was shown neither in a box nor on standard error" "$out/missing-sprite.log"
[ "$want_box" -eq 0 ] || [ "$box_answered" -eq 1 ] ||
    smoke_fail "the server has the core fonts, but no box was answered" "$out/missing-sprite.log"
cmp -s "$build/defaults/settings.xml" "$data/settings.xml" || smoke_fail "the settings file changed"
diff -r "$build/defaults/scores" "$data/scores" >&2 || smoke_fail "the high-score folder changed"

# The display server gone during play.
data="$out/display-gone"
smoke_start_game "$build" "$data" "$out/display-gone.log"
new_game "$out/display-gone.log"
sleep 2
kill -0 "$smoke_game" 2>/dev/null || smoke_fail "the game ended before its display went" "$out/display-gone.log"
kill "$smoke_xvfb"
wait_end 5 || smoke_fail "the game did not end within 5 s of losing its display" "$out/display-gone.log"
echo "smoke: display gone: exit code $status"
[ "$status" -lt 128 ] || smoke_fail "the game ended by signal $((status - 128))" "$out/display-gone.log"
