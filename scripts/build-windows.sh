#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the machine up for Windows (scripts/setup-windows.sh), then
# cross-builds everything for 64-bit Windows into build-win/: the program,
# the tests and the benchmarks, warnings as errors. Arguments go to
# cmake --build (a --target, say).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup-windows.sh"
cache="${MIRTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirtan-windows}"
# The test executables are listed for ctest when ctest runs, through wine:
# listing them at link time would run a Windows program on Linux.
cmake -G Ninja -S "$root" -B "$root/build-win" \
  -DCMAKE_TOOLCHAIN_FILE=/opt/qtw/lib/cmake/Qt6/qt.toolchain.cmake \
  -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release -DMIRTAN_WERROR=ON \
  -DMIRTAN_BUILD_TESTS=ON -DGTest_DIR="$cache/gtest-mingw/lib/cmake/GTest" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 >/dev/null
cmake --build "$root/build-win" --parallel "$(nproc)" "$@"
