#!/usr/bin/env bash
# What scripts/play builds and installs: configures a build the way it does
# and checks that it builds the game and its data and nothing of the tests,
# and that it needs none of the test packages.
# Usage: play-build-check.sh <scratch build dir>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/common.sh"
dir="$1"
fail() {
    echo "play build: $1" >&2
    exit 1
}

for pkg in $QT_TEST_PACKAGES; do
    case " $QT_PLAY_PACKAGES " in
    *" $pkg "*) fail "playing installs $pkg, which only the tests need" ;;
    esac
done
grep -q 'qt_ensure_packages $QT_PLAY_PACKAGES$' "$root/scripts/play" || fail "scripts/play installs more than the play packages"
grep -q 'qt_build "$root/build" $QT_GAME_OPTIONS$' "$root/scripts/play" || fail "scripts/play builds more than the game"

rm -rf "$dir"
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja $QT_GAME_OPTIONS >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; fail "the game alone does not configure"; }
if grep -q '^GTest_DIR\|^GTEST_\|^benchmark_DIR' "$dir/CMakeCache.txt"; then
    fail "configuring the game looked for the test libraries"
fi
targets="$(ninja -C "$dir" -t targets all)"
for wanted in quorvan-tessaline qt_data; do
    grep -q "^$wanted:" <<<"$targets" || fail "no $wanted among the targets"
done
if grep -q '^tests/\|test_' <<<"$targets"; then
    fail "the build has test targets: $(grep '^tests/\|test_' <<<"$targets" | head -3 | tr '\n' ' ')"
fi
echo "play build: the game and its data only, without the test packages"
