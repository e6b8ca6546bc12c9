#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's and the guide's screenshots from the real program on the
# demo card: runs it under Xvfb, answers start-up with xdotool, visits every
# tab and saves docs/screenshots/<tab>.png; then the concentrator page of a
# card without concentrators, the statistics of a generated year of logs and
# an event journal of three years being read, beside the demo card's catalogues.
# Positions are the window's as it first opens on a 1024×700 screen, at
# the desktop's font; "Обновить" is F5.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" --target mirtan gencard
command -v xdotool >/dev/null || apt-get install -y -qq xdotool xvfb
command -v import >/dev/null && import -version >/dev/null 2>&1 || apt-get install -y -qq imagemagick
out="$root/docs/screenshots"
mkdir -p "$out"

export DISPLAY=:93
Xvfb "$DISPLAY" -screen 0 1024x700x24 >/dev/null 2>&1 &
xvfb=$!
work="$(mktemp -d)"
year="$(mktemp -d)"
empty="$(mktemp -d)"
# Settings of their own: a window size remembered from another run would move
# every position below.
export XDG_CONFIG_HOME="$(mktemp -d)"
program=
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$work" "$year" "$empty" "$XDG_CONFIG_HOME"' EXIT
sleep 1

# Starts the program on a copy of the card in $1 and finds its window; a
# card with concentrators ($2 unset) first warns of them.
start() {
  rm -rf "$work"; mkdir -p "$work"
  cp -r "$1/." "$work/"
  (cd "$work" && exec "$root/build/app/mirtan") >/dev/null 2>&1 &
  program=$!
  sleep 3
  xdotool key Return; sleep 1                     # "Следует выбрать диск SD-карты"
  xdotool type --delay 20 naimen.dat; xdotool key Return; sleep 1
  [ -n "${2:-}" ] || { xdotool key Return; sleep 1; }  # configured concentrators warning
  window="$(xdotool search --name 'Системный телефон диспетчера МИРТАН' | head -1)"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep "${3:-0.7}"; }
shot() { import -window "$window" "$out/$1.png"; }

start "$root/examples/card"
click 23 96                                          # open the first catalogue group
shot settings-catalogues
click 196 39                                         # "Общие настройки"
shot settings-general
click 70 560 1.5                                     # "Проверить карту"
import -window "$(xdotool search --name 'Проверка карты' | head -1)" "$out/card-check.png"
xdotool key Escape; sleep 0.7
click 64 39; click 406 354                           # "Концентраторы", the second sensor
shot concentrators
click 66 13; xdotool key F5; sleep 1.5               # "Журнал Событий", "Обновить"
click 240 39; xdotool type --delay 50 'ленина'; sleep 1  # "Поиск"
shot event-journal
click 185 13; xdotool key F5; sleep 1.5; click 68 81 1  # "Журнал ПГС", "Обновить", the first call
shot call-journal
click 286 13; xdotool key F5; sleep 1.5              # "Статистика", "Обновить"
shot statistics
kill $program; sleep 1

cp "$root"/examples/card/*.dat "$empty/"
rm -f "$empty"/1??.dat
start "$empty" no-concentrators
click 64 39                                          # "Концентраторы"
shot concentrators-empty
kill $program; sleep 1

"$root/build/bench/gencard" "$year" 365 >/dev/null   # a year of logs from 1 January 2015
cp "$root"/examples/card/*.dat "$year/"
start "$year"
click 286 13; xdotool key F5; sleep 5                # "Статистика", "Обновить"
shot statistics-year
kill $program; sleep 1

rm -rf "$year"; mkdir -p "$year"
"$root/build/bench/gencard" "$year" 1095 >/dev/null  # three years: long enough to watch
cp "$root"/examples/card/*.dat "$year/"
start "$year"
click 66 13; xdotool key F5; sleep 0.3               # "Журнал Событий", "Обновить": being read
shot event-journal-progress
echo "screenshots in $out"
