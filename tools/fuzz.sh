#!/usr/bin/env bash
# Builds the native fuzz targets (fuzz/, clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for SECONDS, starting from its
# seed corpus. Prints libFuzzer's final stats and one summary line per target;
# fails when any target finds a crash, a hang, a leak or undefined behaviour.
#
# usage: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 60 s, every target)
# env:   LUMORA_FUZZ_BUILD_DIR  build folder (default build-fuzz)
#        LUMORA_FUZZ_WORK_DIR   where corpora grow and findings are kept
#                               (default: a new temporary folder, kept on a finding)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
case "$seconds" in ''|*[!0-9]*) echo "fuzz: SECONDS must be a number" >&2; exit 2 ;; esac
build=$(realpath -m "${LUMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}")

bash "$root/tools/setup-machine.sh"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -- -j "${LUMORA_FUZZ_JOBS:-4}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(share_commands_fuzz base64_fuzz json2pb_fuzz report_builders_fuzz payload_entry_fuzz
           setup_checks_fuzz log_trim_fuzz)
fi
# Per target: dictionary and longest input.
declare -A dict=([share_commands_fuzz]=share_commands [json2pb_fuzz]=report
                 [report_builders_fuzz]=report [log_trim_fuzz]=log_trim)
declare -A max_len=([log_trim_fuzz]=16384)

work=${LUMORA_FUZZ_WORK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/lumora-fuzz.XXXXXX")}
mkdir -p "$work"
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus="$work/$t/corpus" findings="$work/$t/findings"
  mkdir -p "$corpus" "$findings"
  args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/" -max_len="${max_len[$t]:-4096}")
  [ -n "${dict[$t]:-}" ] && args+=(-dict="$root/fuzz/dict/${dict[$t]}.dict")
  echo "fuzz: $t for ${seconds}s"
  log="$work/$t/log.txt"
  rc=0
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$t" "${args[@]}" "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1 || rc=$?
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9]*[a-zA-Z]*\).*/\1/p' <<<"$done_line")
  # A slow unit is only noted; a hang past -timeout is a finding.
  found=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  result=ok
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    result="FINDING (exit $rc)"
    failed+=("$t")
    tail -40 "$log"
  fi
  summary+=("$(printf '%-22s runs=%-10s cov=%-5s ft=%-6s corpus=%-12s time=%ss %s' \
    "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$seconds" "$result")")
done

echo "fuzz: summary"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; inputs and logs in $work" >&2
  exit 1
fi
[ -n "${LUMORA_FUZZ_WORK_DIR:-}" ] || rm -rf "$work"
echo "fuzz: ${#targets[@]} targets, no finding"
