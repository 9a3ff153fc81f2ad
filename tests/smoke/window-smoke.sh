#!/usr/bin/env bash
# Starts the real game in a real window under Xvfb, takes a screenshot of its
# window after two seconds, checks that it shows more than one flat colour,
# then plays level 1 with xdotool keys as its stored solution says (NEW GAME,
# the arrows to each block, the select key held with the direction) and
# checks that the level-complete overlay appears; ends the game with SIGTERM
# and checks that it exits with 0. The game runs on a scratch copy of its
# data, so the player's files stay untouched.
# Usage: window-smoke.sh <build dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"
levels="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../levels" && pwd)"
build="$(cd "$1" && pwd)"
out="$build/smoke"
mkdir -p "$out"
smoke_start_xvfb "$out/xvfb.log" 1280x1024x24
smoke_start_game "$build" "$out/window-data" "$out/game.log"
sleep 2

window="$(smoke_find_window)"
[ -n "$window" ] || smoke_fail "the game's window did not appear" "$out/game.log"
import -window "$window" "$out/window.png"
colours="$(convert "$out/window.png" -format '%k' info:)"
echo "smoke: window screenshot has $colours colours ($out/window.png)"
[ "$colours" -gt 1 ] || smoke_fail "the window shows one flat colour"

key() {
    xdotool key --window "$window" "$1"
    sleep 0.15
}
# Held for a tenth of a second: shorter than a push takes, so it pushes once.
hold() {
    xdotool keydown --window "$window" "$1"
    sleep 0.1
    xdotool keyup --window "$window" "$1"
}

# The pointer rests in the middle of the centred window, over OPTIONS; the
# first key hides it. Up twice is NEW GAME.
key Up
key Up
key Return
sleep 2

# Level 1's solution: the selection starts on the first cell (0, 0).
selX=0
selY=0
while read -r x y direction; do
    while [ "$selX" -lt "$x" ]; do key Right; selX=$((selX + 1)); done
    while [ "$selX" -gt "$x" ]; do key Left; selX=$((selX - 1)); done
    while [ "$selY" -lt "$y" ]; do key Down; selY=$((selY + 1)); done
    while [ "$selY" -gt "$y" ]; do key Up; selY=$((selY - 1)); done
    import -window "$window" "$out/level1-before.png"
    xdotool keydown --window "$window" space
    sleep 0.1
    case "$direction" in
    left) hold Left ;;
    right) hold Right ;;
    esac
    xdotool keyup --window "$window" space
    sleep 2
done < <(sed -e 's/#.*//' "$levels/1.solution" | grep -E '^[0-9]+ [0-9]+ (left|right)$')

# The overlay: a box of 335 x 100 in the middle of the 800 x 600 frame, over
# the board and the starfield the last screenshot before the push showed.
import -window "$window" "$out/level1-complete.png"
changed="$(smoke_changed 335x100+232+250 "$out/level1-before.png" "$out/level1-complete.png")"
echo "smoke: level 1 played; $changed of the overlay's 33500 pixels changed ($out/level1-complete.png)"
[ "${changed%%.*}" -gt 15000 ] 2>/dev/null || smoke_fail "the level-complete overlay did not appear" "$out/game.log"

smoke_stop_game "$out/game.log"
