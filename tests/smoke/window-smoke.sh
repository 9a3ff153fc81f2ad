#!/usr/bin/env bash
# Starts the real game in a real window under Xvfb, takes a screenshot of its
# window after two seconds, checks that it shows more than one flat colour,
# ends the game with SIGTERM and checks that it exits with 0.
# Usage: window-smoke.sh <build dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$build/smoke"
mkdir -p "$out"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

cd "$build/game"
DISPLAY="$display" "$build/quorvan-tessaline" >"$out/game.log" 2>&1 &
game=$!
sleep 2

window="$(DISPLAY="$display" xdotool search --name '^Quorvan Tessaline$' | head -1 || true)"
if [ -z "$window" ]; then
    echo "smoke: the game's window did not appear" >&2
    cat "$out/game.log" >&2
    kill -9 "$game" 2>/dev/null || true
    exit 1
fi
DISPLAY="$display" import -window "$window" "$out/window.png"
colours="$(convert "$out/window.png" -format '%k' info:)"
echo "smoke: window screenshot has $colours colours ($out/window.png)"

kill -TERM "$game"
status=0
wait "$game" || status=$?
echo "smoke: exit code $status"
if [ "$colours" -le 1 ]; then
    echo "smoke: the window shows one flat colour" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "smoke: the game did not exit with 0" >&2
    cat "$out/game.log" >&2
    exit 1
fi
