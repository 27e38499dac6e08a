#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a bounded
# time: FUZZ_SECONDS each (60 by default). Each starts from its seed corpus in
# fuzz/corpus/<target>/; new inputs go to build-fuzz/corpus/<target>/, findings
# to build-fuzz/findings/<target>/. Prints executions and coverage per target;
# exits non-zero when any target found a fault. FUZZ_TARGETS (names separated
# by blanks) runs only those; FUZZ_JOBS sets the build jobs (6).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
seconds=${FUZZ_SECONDS:-60}
dir=build-fuzz
all=(line_assembler apply_frame records line_list ini_file cp932 rigctl flrig memory_files eibi_schedule)
read -r -a targets <<<"${FUZZ_TARGETS:-${all[*]}}"

werror=()
[ "${CI:-}" = true ] && werror=(-DQTX_WERROR=ON)
CC=clang CXX=clang++ scripts/cmake-configure.sh "$dir" -DQTX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${werror[@]}" >/dev/null
cmake --build "$dir" -j "${FUZZ_JOBS:-6}" --target qtx_fuzz

failed=()
summary=()
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  findings="$dir/findings/$t"
  mkdir -p "$work" "$findings"
  log="$dir/fuzz-$t.log"
  echo "== $t: ${seconds}s"
  status=0
  QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$dir/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  summary+=("$(printf '%-15s executions %-10s cov %-6s ft %s' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}")")
  known=$(sed -n 's/^known fault: //p' "$log" | sort -u)
  [ -n "$known" ] && echo "   known fault (reported, not fixed yet): $known"
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    echo "!! $t found a fault (exit $status); log: $log"
    grep -E 'check failed|ERROR: |SUMMARY|runtime error|Test unit written' "$log" | head -n 20 || true
    for f in "$findings"/*; do
      [ -f "$f" ] && echo "   input $f: $(xxd -p "$f" | tr -d '\n' | head -c 400)"
    done
  fi
done

echo
echo "fuzz summary (${seconds}s each):"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "faults found by: ${failed[*]}"
  exit 1
fi
