#!/usr/bin/env bash
# Opens the main menu's web link in a real window under Xvfb without a window
# manager, so the minimise that the link asks for never comes, and checks
# that the game does not stay paused: a click on HIGH SCORES shows the table
# and Enter on its BACK brings the menu back. The system's URL opener is
# replaced by one that only notes the link, so no browser starts; the game
# does not wait for the opener and ignores its result, so an opener that
# opens nothing, or none at all, makes no difference to it. The game runs
# on a scratch copy of its data, so the player's files stay untouched.
# Usage: link-pause-smoke.sh <build dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"
smoke_setup "$1" link-pause
opener="$out/link-opener"
opened="$out/link-opened.txt"
mkdir -p "$opener"
cat >"$opener/xdg-open" <<EOF
#!/bin/sh
echo "\$1" >>"$opened"
EOF
chmod +x "$opener/xdg-open"

PATH="$opener:$PATH" smoke_start_game "$build" "$out/link-data" "$out/link-game.log"
sleep 2
window="$(smoke_find_window)"
[ -n "$window" ] || smoke_fail "the game's window did not appear" "$out/link-game.log"

# Points of the 800 x 600 frame: the link label and the HIGH SCORES item.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool click 1
}
# The box of the menu list.
list=220x260+300+165

import -window "$window" "$out/link-menu.png"
click 100 545
for _ in $(seq 50); do
    [ -s "$opened" ] && break
    sleep 0.1
done
[ -s "$opened" ] || smoke_fail "the link was not handed to the URL opener" "$out/link-game.log"
echo "smoke: the link opened $(head -1 "$opened")"

# The window is neither minimised nor left; after a short while the game
# answers again.
sleep 2
click 410 318
sleep 1
import -window "$window" "$out/link-table.png"
changed="$(smoke_changed "$list" "$out/link-menu.png" "$out/link-table.png")"
echo "smoke: after the link, a click on HIGH SCORES changed $changed of 57200 pixels ($out/link-table.png)"
[ "${changed%%.*}" -gt 5000 ] 2>/dev/null ||
    smoke_fail "the game did not answer the click after the link" "$out/link-game.log"

xdotool key --window "$window" Return
sleep 1
import -window "$window" "$out/link-back.png"
changed="$(smoke_changed "$list" "$out/link-table.png" "$out/link-back.png")"
echo "smoke: Enter on BACK changed $changed of 57200 pixels ($out/link-back.png)"
[ "${changed%%.*}" -gt 5000 ] 2>/dev/null ||
    smoke_fail "the game did not answer Enter after the link" "$out/link-game.log"

smoke_stop_game "$out/link-game.log"
