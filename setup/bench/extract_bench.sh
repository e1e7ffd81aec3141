#!/usr/bin/env bash
# Times our payload extraction (extract_bench.exe: Extract7zArchive under
# Wine) against native `7zz x -mmt1` on one archive packed with the installer's
# settings (setup/pack_payload.cmake) from a client-like folder of this
# machine's files (make_corpus.py), after checking that both unpack the same
# files. Prints a table of medians.
#
# usage: setup/bench/extract_bench.sh [--smoke] [--runs N] [--cpus LIST]
#                                     [--program EXE] [--sevenzip 7ZZ] [--size MB]
#   --smoke     a 2 MB corpus and one run: checks the road, claims no timing
#   --runs N    timed runs of each after one warm-up (default 7)
#   --cpus LIST pins the checks and the timed runs, Wine's server included,
#               with taskset (e.g. 2-3); packing is not pinned
#   --program   the bench program (default: extract_bench built for the build
#               this machine runs, as the test command chooses it:
#               tools/choose-build.sh; LUMORA_TEST_ARCH forces it,
#               LUMORA_BUILD_DIR moves it)
#   --size MB   corpus size (default 160)
# Runs inside the test harness's Wine session when it finds one (CTest),
# otherwise in a virtual X server with a bench prefix of its own (kept in
# ~/.cache/lumora-wine). TMPDIR holds the corpus, the archive and the outputs
# (about 4 x the corpus size at most), removed at the end.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# A failure prints one line and exits 3; the ERR trap names a command that
# failed without saying why, once.
fail() { echo "extract_bench: $*" >&2; exit 3; }
trap 'rc=$?; [ $rc -eq 3 ] && exit 3; fail "stopped: \"$BASH_COMMAND\" failed (exit code $rc)"' ERR

smoke=0 runs=7 cpus="" size="" sevenzip=7zz program=""
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke|--inner|--runs|--cpus|--program|--sevenzip|--size) ;;
    *) echo "extract_bench: unknown argument $1" >&2; exit 2 ;;
  esac
  if [ "$1" != --smoke ] && [ $# -lt 2 ]; then
    echo "extract_bench: $1 needs a value" >&2; exit 2
  fi
  case "$1" in
    --smoke) smoke=1 ;;
    --runs) runs=$2; shift ;;
    --cpus) cpus=$2; shift ;;
    --program) program=$2; shift ;;
    --sevenzip) sevenzip=$2; shift ;;
    --size) size=$2; shift ;;
    # The timing phase, inside the Wine session (below).
    --inner) inner=$2; shift ;;
  esac
  shift
done
if [ "$smoke" = 1 ]; then
  runs=1 size=${size:-2}
fi
size=${size:-160}

# Inside the session: check, then time. $inner is the work folder.
if [ -n "${inner:-}" ]; then
  work=$inner
  archive=$work/payload.7z
  winpath() { local p=${1//\//\\}; echo "Z:$p"; }
  ours() { # $1: destination; prints the in-process seconds
    local rc=0
    "$root/testing/wine/run.sh" "$program" "$(winpath "$archive")" "$(winpath "$1")" \
      > "$1.out" 2> "$1.err" || rc=$?
    if [ $rc -ne 0 ]; then
      local said hint=""
      said=$(cat "$1.out" "$1.err" | tr -d '\r' | grep -v '^[[:space:]]*$' | tail -n 1 || true)
      [ "${LUMORA_WINE_ARCH:-i686}" = x86_64 ] ||
        hint="; if this machine cannot run 32-bit programs, leave out --program to take the build it runs"
      fail "$program ended with exit code $rc under Wine (${LUMORA_WINE_ARCH:-i686}${said:+: $said})$hint"
    fi
    sed -n 's/^seconds=\([0-9.]*\) .*/\1/p' "$1.out"
  }
  native() { "$sevenzip" x -mmt1 -bd -bso0 -bsp0 "-o$1" "$archive" > /dev/null; }
  now() { date +%s%N; }

  # Both unpack the same tree, byte for byte.
  ours "$work/check-ours" > /dev/null
  native "$work/check-native"
  if ! diff -r "$work/check-ours" "$work/check-native" > "$work/diff.txt"; then
    echo "extract_bench: our output differs from 7zz's:" >&2
    head -20 "$work/diff.txt" >&2
    exit 1
  fi
  rm -rf "$work/check-ours" "$work/check-native"

  # Turns about: 7zz, ours; the first pair is a warm-up.
  : > "$work/times"
  for ((i = 0; i <= runs; i++)); do
    t0=$(now); native "$work/n$i"; t1=$(now)
    inproc=$(ours "$work/o$i"); t2=$(now)
    [ "$i" = 0 ] || echo "$(( t1 - t0 )) $(( t2 - t1 )) $inproc" >> "$work/times"
    rm -rf "$work/n$i" "$work/o$i" "$work/o$i".*
  done
  exit 0
fi

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The program's build: the one named, or extract_bench built for the build
# this machine runs, as the test command chooses it.
pe_arch() {
  local at
  at=$(od -An -tu4 -j60 -N4 "$1" 2> /dev/null | tr -d ' ' || true)
  case "$(od -An -tx1 -j$(( ${at:-0} + 4 )) -N2 "$1" 2> /dev/null | tr -d ' ' || true)" in
    4c01) echo i686 ;; 6486) echo x86_64 ;; *) echo "?" ;;
  esac
}
if [ -z "$program" ]; then
  . "$root/tools/choose-build.sh"
  prepare_and_choose bench >&2
  echo "extract_bench: the $arch build runs ($why)" >&2
  build_chosen_targets "$build" extract_bench >&2
  program=$tree/bin/extract_bench.exe
fi
[ -f "$program" ] || fail "no $program"
command -v "$sevenzip" > /dev/null || fail "no $sevenzip (Debian's 7zip package: run tools/setup-machine.sh)"
program=$(realpath "$program")
arch=$(pe_arch "$program")
[ "$arch" != "?" ] || fail "$program is not an i686 or x86_64 Windows program"
export LUMORA_WINE_ARCH=$arch
work=$(mktemp -d "${TMPDIR:-/tmp}/extract-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

counts=$(python3 "$here/make_corpus.py" "$work/corpus" "$size")
files=${counts#files=}; files=${files%% *}
bytes=${counts##*bytes=}
cmake -DSEVENZIP="$(command -v "$sevenzip")" -DCLIENT_DIR="$work/corpus" -DARCHIVE="$work/payload.7z" \
  -P "$root/setup/pack_payload.cmake"
rm -rf "$work/corpus"
archive_bytes=$(stat -c %s "$work/payload.7z")

pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
self=("${pin[@]}" bash "${BASH_SOURCE[0]}" --inner "$work" --runs "$runs" --program "$program"
      --sevenzip "$(command -v "$sevenzip")")
if [ -n "${LUMORA_WINE_SERVER_READY:-}" ]; then
  "${self[@]}"
else
  prefix=${XDG_CACHE_HOME:-$HOME/.cache}/lumora-wine/bench-prefix
  mkdir -p "$(dirname "$prefix")"
  # The server takes the pinning of the session's first command.
  "${pin[@]}" bash -c '. "$1"; shift; lumora_wine_session "$@"' _ "$root/testing/wine/env.sh" \
    "$prefix" "${self[@]}"
fi

native_ns=$(awk '{ print $1 }' "$work/times" | median)
whole_ns=$(awk '{ print $2 }' "$work/times" | median)
inproc_s=$(awk '{ print $3 }' "$work/times" | median)
ratio=$(awk '{ print $3 / ($1 / 1e9) }' "$work/times" | median)
whole_ratio=$(awk '{ print $2 / $1 }' "$work/times" | median)

awk -v mb="$bytes" -v files="$files" -v arc="$archive_bytes" -v n="$runs" -v arch="$arch" \
    -v native="$native_ns" -v whole="$whole_ns" -v inproc="$inproc_s" -v ratio="$ratio" \
    -v wratio="$whole_ratio" -v smoke="$smoke" 'BEGIN {
  mb /= 1e6; native /= 1e9; whole /= 1e9
  printf "extract_bench: %s build, %d files, %.1f MB unpacked, %.1f MB packed, median of %d run(s)%s\n",
    arch, files, mb, arc / 1e6, n, smoke ? " (smoke: no timing claims)" : ""
  print "| size MB | native s | ours s (in-process) | ours s (whole process) | native MB/s | ours MB/s (in-process) | ratio ours/native (in-process) | ratio (whole process) |"
  print "|---:|---:|---:|---:|---:|---:|---:|---:|"
  printf "| %.1f | %.3f | %.3f | %.3f | %.1f | %.1f | %.2f | %.2f |\n",
    mb, native, inproc, whole, mb / native, mb / inproc, ratio, wratio
}'
