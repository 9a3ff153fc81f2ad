# Shared by the play and test scripts: the Debian packages the game needs,
# installed when missing, and the configure-and-build step.

QT_PACKAGES="cmake ninja-build g++ pkg-config \
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev \
libgtest-dev libbenchmark-dev clang libclang-rt-14-dev \
libfreetype-dev fonts-dejavu-core fonts-dseg"

qt_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

# Installs every package of the list (and any given as arguments) that is not
# installed yet, as root or through sudo.
qt_ensure_packages() {
    local missing=()
    local pkg
    for pkg in $QT_PACKAGES "$@"; do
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

# qt_build <build dir> [cmake options...]
qt_build() {
    local dir="$1"
    shift
    cmake -S "$(qt_root)" -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}
