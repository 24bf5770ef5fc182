#!/usr/bin/env bash
# Sets up a Debian 12 machine for Orvane, builds it, and then either starts
# the program (default) or runs the whole test suite ("test").
#   bash build.sh          build and start the program
#   bash build.sh test     build and run every test through CTest
#   bash build.sh build    only install what is missing and build
set -euo pipefail

mode="${1:-run}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${ORVANE_BUILD_DIR:-$here/build}"

packages=(g++ cmake make qtbase5-dev libquazip1-qt5-dev libeigen3-dev
          fonts-noto-cjk qttranslations5-l10n xvfb xauth libbenchmark-dev clang libclang-rt-14-dev
          libqt5svg5-dev fonts-wqy-microhei poppler-utils dpkg-dev file
          shared-mime-info desktop-file-utils clang-format-14)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
    else
        echo "Missing Debian packages. Install them as root with:"
        echo "  apt-get update && apt-get install -y ${missing[*]}"
        exit 1
    fi
fi

jobs="$(nproc)"
# ORVANE_WERROR=ON in the environment (as CI sets it) fails the build on a warning.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_BENCH=ON \
      -DORVANE_WERROR="${ORVANE_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$jobs"

case "$mode" in
build)
    ;;
test)
    cd "$build"
    ctest --output-on-failure -j"$jobs"
    ;;
run)
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
        exec "$build/orvane"
    fi
    echo "No display: the window cannot open here. Analysing the default new project instead:"
    project="$(mktemp -d)/default.orv"
    "$build/orvane-calc" --new "$project"
    exec "$build/orvane-calc" "$project"
    ;;
*)
    echo "usage: bash build.sh [run|test|build]" >&2
    exit 2
    ;;
esac
