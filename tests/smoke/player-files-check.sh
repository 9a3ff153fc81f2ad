#!/usr/bin/env bash
# The player's settings and scores in the data tree survive a rebuild of the
# data and a run of every test, byte for byte, and the tests pass whatever
# the player chose. Puts the player's own files back at the end.
# Usage: player-files-check.sh <build dir configured with the tests>
set -euo pipefail
build="$(cd "$1" && pwd)"
saved="$(mktemp -d)"
fail() {
    echo "player files: $1" >&2
    exit 1
}

# The player's files are those shipped as defaults.
mapfile -t files < <(cd "$build/defaults" && find . -type f | sort)
[ ${#files[@]} -ge 2 ] || fail "no default files in $build/defaults"
for f in "${files[@]}"; do
    mkdir -p "$saved/$(dirname "$f")"
    cp -p "$build/game/$f" "$saved/$f"
done
restore() {
    for f in "${files[@]}"; do
        cp -p "$saved/$f" "$build/game/$f"
    done
    rm -rf "$saved"
}
trap restore EXIT

# Settings no test expects (another mode, full screen, quieter sound, other
# keys and background), and a mark at the end of every file.
sed -i -e 's/size_x="[^"]*"/size_x="1024"/' -e 's/size_y="[^"]*"/size_y="768"/' \
    -e 's/fullscreen="[^"]*"/fullscreen="1"/' -e 's/SoundVolume="[^"]*"/SoundVolume="-4000"/' \
    -e 's/LeftKey="[^"]*"/LeftKey="30"/' -e 's/Background="[^"]*"/Background="5"/' "$build/game/settings.xml"
for f in "${files[@]}"; do
    printf '\n<!-- the player'"'"'s own -->\n' >>"$build/game/$f"
done
chosen="$(mktemp -d)"
for f in "${files[@]}"; do
    mkdir -p "$chosen/$(dirname "$f")"
    cp -p "$build/game/$f" "$chosen/$f"
    cmp -s "$chosen/$f" "$build/defaults/$f" && fail "$f was not changed for the check"
done

# A rebuild that writes the data tree again, then every test.
rm -f "$build/game/manifest.txt"
cmake --build "$build"
[ -f "$build/game/manifest.txt" ] || fail "the data tree was not written again"
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)") ||
    fail "the tests fail with the player's own settings and scores in the data tree"
for f in "${files[@]}"; do
    cmp -s "$chosen/$f" "$build/game/$f" || fail "$f changed"
done
rm -rf "$chosen"
echo "player files: ${files[*]} kept through a rebuild and a test run"
