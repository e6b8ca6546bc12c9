#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What CI does with the Windows installer after the tests under wine:
#   1. installs it silently (/S) for the wine prefix's user;
#   2. runs the installed mirtan-cli.exe: events (into a file named in
#      Cyrillic, as "mirtan-cli events E:\ --output журнал.csv" does), calls
#      (to standard output) and check on the demo card, and compares bytes
#      and exit statuses with the Linux build's;
#   3. starts the installed window offscreen on the demo card and closes it
#      after a while: it must still be running then and have said no error;
#   4. uninstalls it silently (/S) and finds nothing of it left: no file, no
#      Start menu entry, no PATH entry, no uninstall key.
# Prints a line a step and a verdict; the exit status is non-zero when any
# step failed.
#
# usage: scripts/windows-install-check.sh [SETUP.exe]
#   SETUP.exe  default: build-win/package/mirtan-<version>-setup.exe
#              (scripts/windows-package.sh)
# Environment: WINEPREFIX, the wine prefix (default: the Windows tests',
# made by scripts/setup-windows.sh); MIRTAN_LINUX_PROGRAM, the Linux build
# to compare with (default build/app/mirtan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${MIRTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirtan-windows}"
export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}"
export WINEDEBUG=-all
wine=/usr/lib/wine/wine64
linux="${MIRTAN_LINUX_PROGRAM:-$root/build/app/mirtan}"
setup="${1:-}"
if [ -z "$setup" ]; then
  setup="$(ls -t "$root"/build-win/package/mirtan-*-setup.exe 2>/dev/null | head -n 1 || true)"
fi
# How long the window must keep running to count as started.
window_seconds=8

failures=0
pass() { echo "  ok    $*"; }
fail() { echo "  FAIL  $*"; failures=$((failures + 1)); }
verdict() {
  if [ "$failures" -eq 0 ]; then
    echo "windows-install-check: PASSED in $SECONDS s"
  else
    echo "windows-install-check: FAILED ($failures failed) in $SECONDS s"
    exit 1
  fi
}

for needed in "$setup" "$linux"; do
  if [ ! -f "$needed" ]; then
    echo "windows-install-check: ${needed:-the setup program} is missing (scripts/windows-package.sh, scripts/build.sh)" >&2
    exit 2
  fi
done
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
  wineserver -w
fi

work="$(mktemp -d)"
window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Wine as on a Russian Windows: its console code page, 866, is the one
# messages to a pipe are written in. Wine takes its language from the Linux
# locale, and the Cyrillic of its command line through it, so the locale
# must exist: made here when the system has none.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\{0,1\}8'; then
  mkdir "$work/locales"
  localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" 2>/dev/null
  export LOCPATH="$work/locales"
fi
# (Said to wine only: bash itself would warn that it cannot take the locale.)
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 2>/dev/null
card="$root/examples/card"
# Wine's drive Z: is the Linux root.
wincard="Z:$(printf '%s' "$card" | tr '/' '\\')"
users="$WINEPREFIX/drive_c/users"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirtan'
user_path() { { "$wine" reg query 'HKCU\Environment' /v Path 2>/dev/null || true; } | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*SZ[[:space:]]*//p'; }
# The prefix's user files, but for what the program itself writes (the
# recordings' cache, which is the user's and stays) and wine's temporary files.
user_files() { (cd "$users" && find . | grep -v -e '/AppData/Local/mirtan\(/\|$\)' -e '/Temp/' -e '/Temp$' | sort); }

echo "windows-install-check: $(basename "$setup") in $WINEPREFIX"
user_files >"$work/before.txt"
path_before="$(user_path)"

# 1. Install.
start=$SECONDS
if timeout 120 "$wine" "$setup" /S; then
  pass "installed silently in $((SECONDS - start)) s"
else
  fail "the installer failed"
  verdict
fi
installed="$(find "$users" -maxdepth 6 -type d -path '*/AppData/Local/Programs/Mirtan' | head -n 1)"
if [ -n "$installed" ] && [ -f "$installed/mirtan.exe" ] && [ -f "$installed/mirtan-cli.exe" ]; then
  pass "programs in ${installed#"$WINEPREFIX"/}"
else
  fail "no mirtan.exe and mirtan-cli.exe under AppData/Local/Programs/Mirtan"
  verdict
fi
if find "$users" -path '*/Start Menu/Programs/Mirtan.lnk' | grep -q .; then
  pass "Start menu entry \"Mirtan\""
else
  fail "no Start menu entry \"Mirtan\""
fi
wininstalled="$({ "$wine" reg query "$uninstall_key" /v InstallLocation 2>/dev/null || true; } | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')"
if [ -n "$wininstalled" ] && user_path | tr ';' '\n' | grep -qxF "$wininstalled"; then
  pass "uninstall key and PATH entry $wininstalled"
else
  fail "no uninstall key or no PATH entry for the installed folder"
fi

# 2. The command line, against the Linux build. An open event's duration
# runs until now: the Windows journal must be the Linux one of a moment
# before or after it.
cli="$installed/mirtan-cli.exe"
compare_journal() { # verb
  local verb=$1 status=0 before after
  "$linux" "$verb" "$card" >"$work/$verb-before.csv" || true
  start=$SECONDS
  if [ "$verb" = events ]; then
    (cd "$work" && "$wine" "$cli" events "$wincard" --output журнал.csv) || status=$?
    mv "$work/журнал.csv" "$work/$verb-windows.csv" 2>/dev/null || true
  else
    "$wine" "$cli" "$verb" "$wincard" >"$work/$verb-windows.csv" || status=$?
  fi
  local took=$((SECONDS - start))
  "$linux" "$verb" "$card" >"$work/$verb-after.csv" && after=0 || after=$?
  if [ "$status" -ne "$after" ]; then
    fail "$verb: exit status $status on Windows, $after on Linux"
  elif cmp -s "$work/$verb-windows.csv" "$work/$verb-before.csv" || cmp -s "$work/$verb-windows.csv" "$work/$verb-after.csv"; then
    pass "$verb: $(wc -c <"$work/$verb-windows.csv") bytes as on Linux, exit status $status ($took s)"
  else
    fail "$verb: the bytes differ from Linux's"
    diff <(iconv -f CP1251 -t UTF-8 "$work/$verb-after.csv") <(iconv -f CP1251 -t UTF-8 "$work/$verb-windows.csv") | head -n 10 || true
  fi
}
compare_journal events
compare_journal calls

# check writes text for people: on Linux in the locale's UTF-8, on Windows in
# the console's code page 866, which has no guillemets and no dash and so
# takes the program's plain stand-ins for them.
status=0
"$wine" "$cli" check "$wincard" >"$work/check-windows.txt" || status=$?
linux_status=0
"$linux" check "$card" >"$work/check-linux.txt" || linux_status=$?
sed -e 's/[«»„“”]/"/g' -e 's/[—–]/-/g' "$work/check-linux.txt" | iconv -f UTF-8 -t CP866 >"$work/check-linux-866.txt"
if [ "$status" -eq "$linux_status" ] && cmp -s "$work/check-windows.txt" "$work/check-linux-866.txt"; then
  pass "check: $(wc -l <"$work/check-windows.txt") finding(s) as on Linux, exit status $status"
else
  fail "check: exit status $status on Windows, $linux_status on Linux, or other findings"
  iconv -f CP866 -t UTF-8 "$work/check-windows.txt" | head -n 5 || true
fi

# 3. The window, offscreen, on the demo card.
# The offscreen platform reads fonts from a folder only.
WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1 \
  WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu' \
  "$wine" "$installed/mirtan.exe" "$wincard" >"$work/window.out" 2>"$work/window.err" &
window_pid=$!
sleep "$window_seconds"
# Wine's lines about a missing sound card and the offscreen platform's
# about what it cannot do with windows are no error of the program.
said="$(grep -v -e '^ALSA lib' -e '^This plugin does not support' -e '^$' "$work/window.err" || true)"
if ! kill -0 "$window_pid" 2>/dev/null; then
  wait "$window_pid" && status=0 || status=$?
  fail "the window ended within $window_seconds s (exit status $status)"
elif [ -n "$said" ]; then
  fail "the window said: $(head -n 5 <<<"$said")"
else
  pass "the window ran $window_seconds s offscreen and said nothing"
fi
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
window_pid=

# 4. Uninstall. The uninstaller runs a copy of itself from the temporary
# folder and returns at once: its work is done when the folder has gone.
start=$SECONDS
"$wine" "$installed/uninstall.exe" /S || true
while [ -d "$installed" ] && [ $((SECONDS - start)) -lt 60 ]; do sleep 1; done
if [ -d "$installed" ]; then
  fail "the uninstaller left $(find "$installed" | wc -l) entries in ${installed#"$WINEPREFIX"/}"
else
  pass "uninstalled in $((SECONDS - start)) s"
fi
user_files >"$work/after.txt"
if cmp -s "$work/before.txt" "$work/after.txt"; then
  pass "no file of the install left"
else
  fail "files left or gone: $(diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
fi
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstall key is left"
elif [ "$(user_path)" != "$path_before" ]; then
  fail "the user's PATH is \"$(user_path)\", was \"$path_before\""
else
  pass "no uninstall key, the user's PATH as before"
fi

verdict
