#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the machine up, then configures and builds into build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
# The options are the "dev" preset's (CMakePresets.json).
cmake -S "$root" --preset dev >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" "$@"
