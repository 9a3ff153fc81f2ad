#!/usr/bin/env bash
# Starts the real game in a real window under Xvfb, takes a screenshot of its
# window after two seconds, checks that it shows more than one flat colour,
# ends the game with SIGTERM and checks that it exits with 0.
# Usage: window-smoke.sh <build dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"
build="$(cd "$1" && pwd)"
out="$build/smoke"
mkdir -p "$out"
smoke_start_xvfb "$out/xvfb.log" 1280x1024x24

cd "$build/game"
"$build/quorvan-tessaline" >"$out/game.log" 2>&1 &
game=$!
sleep 2

window="$(smoke_find_window)"
if [ -z "$window" ]; then
    kill -9 "$game" 2>/dev/null || true
    smoke_fail "the game's window did not appear" "$out/game.log"
fi
import -window "$window" "$out/window.png"
colours="$(convert "$out/window.png" -format '%k' info:)"
echo "smoke: window screenshot has $colours colours ($out/window.png)"

kill -TERM "$game"
status=0
wait "$game" || status=$?
echo "smoke: exit code $status"
[ "$colours" -gt 1 ] || smoke_fail "the window shows one flat colour"
[ "$status" -eq 0 ] || smoke_fail "the game did not exit with 0" "$out/game.log"
