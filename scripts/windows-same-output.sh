#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build reads a card as the Linux build does: events, calls and
# check on the demo card and on a generated card of three years, run by the
# Linux build (build/) and, under wine, by the Windows build (build-win/),
# give the same bytes and the same exit status. Two allowances, both of the
# clock or the console rather than the card: an event still open counts its
# duration to the moment it is read, so such a cell may differ by the
# seconds between the two runs; and check speaks to a pipe in the console's
# code page (under a wine without a Russian locale, code page 437, where
# Cyrillic letters become "?"), so its report is compared as that code page
# shows the Linux one.
# Expects both builds made (scripts/build.sh, scripts/build-windows.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${MIRTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirtan-windows}"
export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}" WINEDEBUG=-all
export WINEPATH="/opt/qtw/bin;/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
linux="$root/build/app/mirtan"
windows="$root/build-win/app/mirtan-cli.exe"
work="$root/build-win/same-output"
rm -rf "$work"
mkdir -p "$work"

# Three years of logs, 200 lines a day, with their recordings.
"$root/build/bench/gencard" "$work/card3y" 1095 200 >/dev/null

# The cells of two outputs, equal but for open events' durations ("N дн.
# hh:mm:ss" a few seconds apart); the report in the console's code page.
compare() {
  python3 - "$@" <<'PY'
import re, sys
command, linux_path, windows_path = sys.argv[1:4]
linux = open(linux_path, 'rb').read()
windows = open(windows_path, 'rb').read()
if command == 'check':
    linux = linux.decode('utf-8').encode('cp437', errors='replace')
    sys.exit(0 if linux == windows else 1)
duration = re.compile(rb'^(\d+) \xe4\xed\. (\d\d):(\d\d):(\d\d)$')  # "дн." in cp1251
def seconds(cell):
    m = duration.match(cell)
    return None if not m else ((int(m[1]) * 24 + int(m[2])) * 60 + int(m[3])) * 60 + int(m[4])
lines_l, lines_w = linux.split(b'\n'), windows.split(b'\n')
if len(lines_l) != len(lines_w):
    sys.exit(1)
for a, b in zip(lines_l, lines_w):
    if a == b:
        continue
    cells_a, cells_b = a.split(b';'), b.split(b';')
    if len(cells_a) != len(cells_b):
        sys.exit(1)
    for x, y in zip(cells_a, cells_b):
        if x != y and (seconds(x) is None or seconds(y) is None or abs(seconds(x) - seconds(y)) > 300):
            sys.exit(1)
PY
}

failed=0
for card in "$root/examples/card" "$work/card3y"; do
  for command in events calls check; do
    name="$(basename "$card")-$command"
    set +e
    "$linux" "$command" "$card" >"$work/$name.linux" 2>&1
    linux_status=$?
    (cd "$work" && "$wine" "$windows" "$command" "Z:${card//\//\\}" >"$work/$name.windows" 2>&1)
    windows_status=$?
    set -e
    if [ "$linux_status" = "$windows_status" ] && compare "$command" "$work/$name.linux" "$work/$name.windows"; then
      echo "same output: $command $(basename "$card") (exit $linux_status, $(wc -c <"$work/$name.linux") bytes)"
    else
      echo "DIFFERENT: $command $(basename "$card"): exit $linux_status / $windows_status, $work/$name.{linux,windows}"
      failed=1
    fi
  done
done
exit "$failed"
