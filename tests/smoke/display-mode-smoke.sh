#!/usr/bin/env bash
# The display screen's mode change, both ways, in a real window under Xvfb
# (no window manager): with keys typed as quick taps, the game goes from its
# 800 x 600 window to full screen and back. In full screen its window covers
# the screen and shows the whole frame, scaled and letterboxed; each APPLY
# restarts it once, after which it answers keys again; the settings file of
# its scratch copy of the data records each choice; it ends with 0.
# Usage: display-mode-smoke.sh <build dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"
smoke_setup "$1" display-mode
smoke_start_game "$build" "$out/data" "$out/game.log"
window="$(smoke_find_window)"
[ -n "$window" ] || smoke_fail "the game's window did not appear" "$out/game.log"
sleep 1

keys() {
    local key
    for key in "$@"; do
        xdotool key --window "$window" "$key"
        sleep 0.3
    done
}

geometry() {
    xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# Colours in a band of the screenshot.
colours() {
    convert "$1" -crop "$2" +repage -format '%k' info:
}

fullscreen() {
    sed -n 's/.* fullscreen="\([^"]*\)".*/\1/p' settings.xml
}

# The pointer rests where the server put it, in the middle of the screen and
# of the centred window, over OPTIONS: that item is current. The first key
# hides the pointer, so no other item is hovered after it. OPTIONS, then
# DISPLAY SETUP; FULL SCREEN MODE on, APPLY.
keys Return Down Down Return
keys Return Down Down Return
sleep 2
[ "$(fullscreen)" = "1" ] || smoke_fail "full screen was not saved" "$out/game.log"
[ "$(geometry)" = "1280x1024" ] || smoke_fail "the full-screen window is $(geometry), not the screen" "$out/game.log"
import -window root "$out/full-screen.png"
# 800 x 600 scaled by 1.6 is 1280 x 960: black bars of 32 rows above and below.
top="$(colours "$out/full-screen.png" 1280x32+0+0)"
bottom="$(colours "$out/full-screen.png" 1280x32+0+992)"
frame="$(colours "$out/full-screen.png" 1280x960+0+32)"
lastRows="$(colours "$out/full-screen.png" 1280x4+0+988)"
echo "smoke: full screen: bars of $top and $bottom colours, the frame $frame, its last rows $lastRows ($out/full-screen.png)"
[ "$top" -eq 1 ] && [ "$bottom" -eq 1 ] || smoke_fail "no letterbox bars: the frame is not shown whole"
[ "$frame" -gt 100 ] && [ "$lastRows" -gt 1 ] || smoke_fail "the frame does not fill the space between the bars"

# Still answering: FULL SCREEN MODE off, APPLY.
keys Return Down Down Return
sleep 2
[ "$(fullscreen)" = "0" ] || smoke_fail "the window mode was not saved: the game stopped answering" "$out/game.log"
[ "$(geometry)" = "800x600" ] || smoke_fail "the window is $(geometry), not 800x600" "$out/game.log"
import -window "$window" "$out/window.png"
echo "smoke: back in a window of $(geometry) ($out/window.png)"
[ "$(colours "$out/window.png" 800x600+0+0)" -gt 100 ] || smoke_fail "the window shows no frame"

smoke_stop_game "$out/game.log"
