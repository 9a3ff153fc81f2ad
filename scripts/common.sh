# Shared by the play and test scripts: the Debian packages each needs,
# installed when missing, and the configure-and-build steps.

# What building and running the game and its data needs.
QT_PLAY_PACKAGES="cmake ninja-build g++ pkg-config \
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev \
libfreetype-dev fonts-dejavu-core fonts-dseg"

# What the tests, the benchmarks, the sanitizer build and the fuzzers need
# on top.
QT_TEST_PACKAGES="libgtest-dev libbenchmark-dev clang libclang-rt-14-dev"

qt_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

# qt_ensure_packages <package>...: installs those that are not installed
# yet, as root or through sudo.
qt_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# qt_build <build dir> [cmake options...]: configures and builds everything
# the options ask for.
qt_build() {
    local dir="$1"
    shift
    cmake -S "$(qt_root)" -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}

# The configuration of the game and its data tree, nothing else: no test is
# configured, so none of the test packages is needed.
QT_GAME_OPTIONS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCH=OFF -DQT_BUILD_FUZZ=OFF"
# The game, its data and every test.
QT_TEST_OPTIONS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_BUILD_TESTS=ON"
