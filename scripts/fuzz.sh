#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and
# runs each for a bounded time: scripts/fuzz.sh [seconds per target] [target...]
# Seeds come from the demo card, the tests' fixtures and the long lines and
# WAV headers made below; inputs may be as long as a day log; findings are left in
# build-fuzz/findings/<target>/ and make the script fail. A table at the end
# gives each target's executions, executions a second and peak memory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
bash "$root/scripts/setup.sh"
command -v clang++ >/dev/null || { apt-get install -y -qq clang libclang-rt-14-dev; }

build="$root/build-fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRTAN_FUZZ=ON -DMIRTAN_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^mirtan_fuzzer(\([a-z_]*\).*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}" >/dev/null

# Allocation stacks are kept to five frames: recording them costs the line
# parsers a sixth of their speed. A finding replayed by running its target on
# the artifact shows the full stacks.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:malloc_context_size=5

# A day log is read whole up to kMaxLogBytes, so one of its lines may run that
# long: so may an input. libFuzzer still starts from the seeds' lengths and
# lengthens its inputs slowly (-len_control), so most inputs stay short and
# the long lines come from the seeds made here, whose fields cross the
# chunk sizes of the journal's texts (16 KiB, 128 KiB) and the WAV walk's bound.
max_len=$(($(sed -n 's/^constexpr qint64 kMaxLogBytes = \(.*\);$/\1/p' "$root/journals/daylogs.h")))
long_seeds="$build/long-seeds"
mkdir -p "$long_seeds"
letters() { head -c "$1" /dev/zero | tr '\0' a; }
le() { for ((i = 0; i < $1; ++i)); do printf "\\$(printf %03o $(($2 >> 8 * i & 255)))"; done; } # $2 in $1 bytes
house=$'\xc4\xee\xec' lift=$'\xcb\xe8\xf4\xf2' door=$'\xc4\xe2\xe5\xf0\xfc' # Дом, Лифт, Дверь in code page 1251
for kib in 16 128 200; do
  size=$((kib * 1024 + 1))
  recording="$(letters "$size" | sed 's/aa/a\\/g')x.wav" # a\a\…: folders, as a recorder names them
  printf '10:00:00 2 1 1 0 %s %s %s\r\n10:00:09 2 1 1 2 %s %s %s\r\n' \
    "$recording" "$house" "$lift" "$recording" "$house" "$lift" >"$long_seeds/call-$kib.log"
  address="$(letters "$size")"
  printf '09:14:03 2 1 2 1 %s %s\r\n09:14:21 2 1 2 2 %s %s\r\n09:20:47 2 1 2 0 %s %s\r\n' \
    "$address" "$door" "$address" "$door" "$address" "$door" >"$long_seeds/event-$kib.log"
done
# 16-bit PCM, then a JUNK chunk putting the data's header at the walk's last
# read (12 + kMaxChunksBeforeData) and one word past it, then a second of data.
chunks_bound=$(($(sed -n 's/.*kMaxChunksBeforeData = \(.*\);$/\1/p' "$root/journals/wavheader.h")))
for junk in $((chunks_bound - 32)) $((chunks_bound - 30)); do
  { printf RIFF; le 4 $((4 + 24 + 8 + junk + 8 + 16000)); printf 'WAVEfmt '
    le 4 16; le 2 1; le 2 1; le 4 8000; le 4 16000; le 2 2; le 2 16
    printf JUNK; le 4 "$junk"; head -c "$junk" /dev/zero
    printf data; le 4 16000; head -c 16000 /dev/zero; } >"$long_seeds/junk-$junk.wav"
done
failed=0
summary=()
final_stat() { sed -n "s/^stat::$1: *//p" "$build/$2.log" | tail -1; }
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  find "$root/examples/card" "$root/tests" -type f \( -iname '*.dat' -o -iname '*.log' -o -iname '*.wav' -o -iname '*.txt' \) \
    -size -64k -exec cp -n {} "$corpus/" \; 2>/dev/null || true
  # The header walk reads no lines; the long logs would only slow it down.
  if [ "$t" = fuzz_wav ]; then cp "$long_seeds"/*.wav "$corpus/"; else cp "$long_seeds"/*.log "$corpus/"; fi
  echo "== $t: $seconds s"
  # A line of the whole 64 MiB takes fuzz_assembly half a minute (and 700 MB)
  # under the sanitizers: the time allowed an input tells a hang from that.
  if ! "$build/tests/fuzz/$t" "$corpus" -max_total_time="$seconds" -max_len="$max_len" -timeout=60 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 2>"$build/$t.log"; then
    failed=1
    echo "!! $t found a fault; see $build/$t.log and $findings/"
  fi
  summary+=("$(printf '%-18s %12s %10s %8s' "$t" "$(final_stat number_of_executed_units "$t")" \
    "$(final_stat average_exec_per_sec "$t")" "$(final_stat peak_rss_mb "$t")")")
done
printf '\n%-18s %12s %10s %8s\n' target executions execs/s 'RSS MB'
printf '%s\n' "${summary[@]}"
exit "$failed"
