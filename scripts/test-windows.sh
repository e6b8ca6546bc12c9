#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, cross-builds (scripts/build-windows.sh) and runs every test of the
# Windows build under wine, headless, in the tests' own wine prefix. Ends
# with the line CI reads, "N passed, M failed", and fails when a test failed
# or none ran. Arguments name test executables to run alone (app_tests ...).
#
# Each test executable runs once, all its tests in one wine process: a wine
# process takes a second or more to start, which ctest's process per test
# would pay some five hundred times. A process that crashes or hangs costs only
# the test it was in: that test runs once more alone in a new process, counts
# as failed unless it passes there (and is listed either way), and the
# executable runs again from the test after it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build-windows.sh"
cache="${MIRTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirtan-windows}"
build="$root/build-win"
wine=/usr/lib/wine/wine64
# How long a test may go without a line of output before it counts as hung
# (the slowest take seconds), and how long a process that has printed its
# summary may take to end (some under wine never do).
stall_limit=120
exit_grace=15

# Wine passes no QT_* variable on: WINEQT_* arrive as QT_*. The kit's and
# mingw's DLLs are found through WINEPATH, as they would be beside a deployed
# program.
export WINEPREFIX="$cache/wineprefix" WINEDEBUG=-all
export WINEPATH="/opt/qtw/bin;/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform reads the fonts of one folder (QT_QPA_FONTDIR): the
# window's Tahoma (wine's, as Windows has its own), Liberation Sans that
# stands in for it on Linux, and DejaVu for every other text.
fonts="$build/test-fonts"
rm -rf "$fonts"
mkdir -p "$fonts"
ln -s /usr/share/wine/fonts/tahoma*.ttf /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf \
  /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
export WINEQT_QPA_FONTDIR="Z:${fonts//\//\\}"
# Headless: no window may reach a display, no dialog may wait for a click.
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="winemenubuilder.exe=d"

# No sound card here: wine's ALSA driver finds no output, and Qt Multimedia
# then has none to play to. A private PulseAudio server whose one output is a
# null sink (in the shared mix format, 32-bit float at 48 kHz) gives wine's
# PulseAudio driver a device, as the Linux tests' null sink does (nullaudio);
# its state stays in its own folder.
audio="$(mktemp -d)"
HOME="$audio" PULSE_RUNTIME_PATH="$audio/runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=error \
  --load="module-null-sink format=float32le rate=48000 channels=2" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$audio/native" \
  </dev/null >/dev/null 2>&1 &
audio_server=$!
trap 'kill "$audio_server" 2>/dev/null; wait "$audio_server" 2>/dev/null; rm -rf "$audio"' EXIT
for _ in $(seq 100); do
  [ -S "$audio/native" ] && break
  sleep 0.1
done
export PULSE_SERVER="unix:$audio/native"

logs="$build/test-logs"
rm -rf "$logs"
mkdir -p "$logs"

if [ "$#" -gt 0 ]; then
  executables=()
  for name in "$@"; do
    executables+=("$(find "$build/tests" -name "$name.exe" -print -quit)")
  done
else
  mapfile -t executables < <(find "$build/tests" -name '*_tests.exe' | sort)
fi

passed=0
failed=0
skipped=0
failures=()
crashed_once=()

# One process of executable over the tests filter leaves out (or over the one
# test only names); its output in log. Returns when it has ended, has hung past its summary, or has been
# silent for stall_limit seconds.
run_once() {
  local executable="$1" filter="$2" log="$3" only="${4:-}"
  (cd "$(dirname "$executable")" && exec "$wine" "$executable" --gtest_color=no ${filter:+"--gtest_filter=-$filter"} \
    ${only:+"--gtest_filter=$only"}) \
    >"$log" 2>&1 &
  local pid=$! waited=0 summary_at="" size=0 grown_at=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    waited=$((waited + 1))
    if [ "$(stat -c %s "$log")" -ne "$size" ]; then
      size=$(stat -c %s "$log")
      grown_at=$waited
    fi
    if [ -z "$summary_at" ] && grep -aq '^\[==========\] .* ran\.' "$log"; then
      summary_at=$waited
    fi
    if { [ -n "$summary_at" ] && [ $((waited - summary_at)) -ge "$exit_grace" ]; } \
      || [ $((waited - grown_at)) -ge "$stall_limit" ]; then
      kill -9 "$pid" 2>/dev/null || true
      break
    fi
  done
  wait "$pid" 2>/dev/null || true
}

# The tests of a log with their results: "OK name", "FAILED name",
# "SKIPPED name", and "RUN name" for one that started and never ended.
results() {
  tr -d '\r' <"$1" | awk '
    match($0, /\[ RUN      \] .*/) { name = substr($0, RSTART + 13); run[name] = 1; order[++n] = name; next }
    match($0, /\[ +(OK|FAILED|SKIPPED) +\] .* \([0-9]+ ms\)$/) {
      line = substr($0, RSTART)
      result = line; sub(/^\[ +/, "", result); sub(/ .*/, "", result)
      name = line; sub(/^\[[^]]*\] /, "", name); sub(/ \([0-9]+ ms\)$/, "", name); sub(/, where GetParam\(\) = .*/, "", name)
      if (name in run) { done[name] = result }
    }
    END { for (i = 1; i <= n; ++i) print (order[i] in done ? done[order[i]] : "RUN"), order[i] }'
}

for executable in "${executables[@]}"; do
  name="$(basename "$executable" .exe)"
  started=$SECONDS
  seen=""
  attempt=0
  while :; do
    attempt=$((attempt + 1))
    log="$logs/$name.$attempt.log"
    run_once "$executable" "$seen" "$log"
    ran=0
    while read -r result test; do
      [ -n "$test" ] || continue
      ran=$((ran + 1))
      seen="${seen:+$seen:}$test"
      case "$result" in
        OK) passed=$((passed + 1)) ;;
        SKIPPED) skipped=$((skipped + 1)) ;;
        FAILED) failed=$((failed + 1)); failures+=("$name: $test") ;;
        RUN)
          # Once more, alone, in a new process: a crash wine's threads
          # cause now and then is told from one the test causes every time,
          # and each is reported.
          retry_log="$logs/$name.$attempt.retry.log"
          run_once "$executable" "" "$retry_log" "$test"
          if [ "$(results "$retry_log")" = "OK $test" ]; then
            passed=$((passed + 1)); crashed_once+=("$name: $test (log $log)")
          else
            failed=$((failed + 1)); failures+=("$name: $test (crashed or hung; logs $log, $retry_log)")
          fi
          ;;
      esac
    done < <(results "$log")
    # Done once the process printed its summary, or when it ran nothing more
    # (then it ended before a test of its own could: a failure too).
    if grep -aq '^\[==========\] .* ran\.' "$log"; then
      break
    fi
    if [ "$ran" -eq 0 ]; then
      failed=$((failed + 1))
      failures+=("$name: ended before its first test (log $log)")
      break
    fi
  done
  echo "$name: $((SECONDS - started)) s"
done

if [ "${#failures[@]}" -gt 0 ]; then
  echo "failed under wine (logs in $logs):"
  printf '  %s\n' "${failures[@]}"
fi
if [ "${#crashed_once[@]}" -gt 0 ]; then
  echo "crashed or hung once under wine, passed alone in a new process:"
  printf '  %s\n' "${crashed_once[@]}"
fi
echo "$skipped skipped"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
