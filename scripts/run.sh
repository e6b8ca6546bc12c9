#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts the program on the demo card: its open dialog
# starts in examples/card.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" --target mirtan
cd "$root/examples/card"
exec "$root/build/app/mirtan"
