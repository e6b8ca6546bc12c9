#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and
# runs each for a bounded time: scripts/fuzz.sh [seconds per target] [target...]
# Seeds come from the demo card and the tests' fixtures; findings are left in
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
failed=0
summary=()
final_stat() { sed -n "s/^stat::$1: *//p" "$build/$2.log" | tail -1; }
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  find "$root/examples/card" "$root/tests" -type f \( -iname '*.dat' -o -iname '*.log' -o -iname '*.wav' -o -iname '*.txt' \) \
    -size -64k -exec cp -n {} "$corpus/" \; 2>/dev/null || true
  echo "== $t: $seconds s"
  # Inputs of up to 4 KB, libFuzzer's own bound for a new corpus: a few dozen
  # lines reach a parser's every branch, while the day logs among the seeds
  # would make every input as long as a day's log (longer seeds are cut).
  if ! "$build/tests/fuzz/$t" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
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
