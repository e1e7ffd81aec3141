#!/usr/bin/env bash
# Times the pixel library against libyuv: builds the bench program for the
# build this machine runs (the test command's choice, tools/choose-build.sh)
# and runs it under Wine in a virtual X server. The table goes to standard
# output, the choice and the build to standard error.
#
# usage: screenshare/gra/bench/gra_bench.sh [--portable] [--cpus LIST] [OPERATION]
#   --portable  the portable kernels against libyuv's C rows (gra_bench_portable)
#   --cpus LIST pins the program and Wine's server with taskset (e.g. 0-1)
#   OPERATION   runs only that operation (e.g. Scale)
# LUMORA_TEST_ARCH=i686|x86_64 forces the build, LUMORA_BUILD_DIR moves it.
set -Eeuo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# A failure prints one line and exits 3; the ERR trap names a command that
# failed without saying why, once.
fail() { echo "gra_bench: $*" >&2; exit 3; }
trap 'rc=$?; [ $rc -eq 3 ] && exit 3; fail "stopped: \"$BASH_COMMAND\" failed (exit code $rc)"' ERR

name=gra_bench cpus="" args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --portable) name=gra_bench_portable ;;
    --cpus) [ $# -ge 2 ] || fail "--cpus needs a list of processors"; cpus=$2; shift ;;
    -*) fail "unknown option $1" ;;
    *) args+=("$1") ;;
  esac
  shift
done
[ ${#args[@]} -le 1 ] || fail "one operation at most, not: ${args[*]}"

. "$root/tools/choose-build.sh"
prepare_and_choose bench >&2
echo "gra_bench: the $arch build runs ($why)" >&2
build_chosen_targets "$build" "$name" >&2
program=$tree/bin/$name.exe
[ -f "$program" ] || fail "no $program after the build (libyuv missing from the dependencies?)"

pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
export LUMORA_WINE_ARCH=$arch
trap - ERR
rc=0
# The server takes the pinning of the session's first command.
"${pin[@]}" bash -c '. "$1"; shift; lumora_wine_session "$@"' _ "$root/testing/wine/env.sh" \
  "$tree/wine/bench-prefix" "$root/testing/wine/run.sh" "$program" "${args[@]}" || rc=$?
[ $rc -eq 0 ] || fail "$program ended with exit code $rc under Wine ($arch)"
