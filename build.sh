#!/usr/bin/env bash
# Sets up a Debian 12 machine for Orvane, builds it, and then either starts
# the program (default) or runs the whole test suite ("test").
#   bash build.sh          build and start the program
#   bash build.sh test     build and run every test through CTest
#   bash build.sh build    only install what is missing and build
#   bash build.sh bench    build and print the speed figures beside their bounds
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
bench)
    # The analysis beside the lean reference loop, the design, a command-line
    # analysis as a process, and the window's start and idle memory with and
    # without the OpenGL integration on a virtual X server of its own.
    "$build/bench/bench_engine" --benchmark_filter='BM_Calculate|BM_Reference|BM_FinelyLayered/'
    "$build/bench/bench_design"
    "$build/bench/process_start" "$build/orvane-calc"
    if [[ -x $build/bench/first_paint ]]; then
        scratch="$(mktemp -d)"
        mkdir -m 700 "$scratch/run"
        "$build/orvane-calc" --new "$scratch/default.orv"
        # A runtime folder of its own, so that a window already open elsewhere
        # is not handed the project.
        XDG_RUNTIME_DIR="$scratch/run" xvfb-run -a -s "-screen 0 1600x1000x24" \
            "$build/bench/first_paint" --analyse --compare-gl "$build/orvane" "$scratch/default.orv"
        rm -rf "$scratch"
    fi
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
    echo "usage: bash build.sh [run|test|build|bench]" >&2
    exit 2
    ;;
esac
