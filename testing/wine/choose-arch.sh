#!/usr/bin/env bash
# Chooses which build the tests run against: i686 when this machine's Wine
# runs a 32-bit Windows program natively, x86_64 (under wine64) when it cannot.
# usage: choose-arch.sh WORK_DIR
#   Prints one line: "ARCH<tab>why". LUMORA_TEST_ARCH=i686|x86_64 forces the
#   choice. The probe may leave a Wine prefix in WORK_DIR/prefix.
#   Exits 1, with one line on stderr, when Wine or the X server is missing.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(realpath -m "${1:?usage: choose-arch.sh WORK_DIR}")
fail() { echo "choose-arch: $*" >&2; exit 1; }

[ -x /usr/lib/wine/wine64 ] || fail "Wine is not installed (no /usr/lib/wine/wine64): run tools/setup-machine.sh"
command -v xvfb-run >/dev/null || fail "no virtual X server (xvfb-run): run tools/setup-machine.sh"
compiler=i686-w64-mingw32-gcc-posix
command -v $compiler >/dev/null || fail "no $compiler: run tools/setup-machine.sh"

forced=${LUMORA_TEST_ARCH:-}
case "$forced" in
  ""|i686|x86_64) ;;
  *) fail "LUMORA_TEST_ARCH must be i686 or x86_64, not '$forced'" ;;
esac

xvfb-run -a -s "-screen 0 1280x800x24" true >/dev/null 2>&1 \
  || fail "xvfb-run cannot start a virtual X server"

if [ -n "$forced" ]; then
  printf '%s\t%s\n' "$forced" "forced by LUMORA_TEST_ARCH"
  exit 0
fi

# CPU emulation of i386 would run 32-bit code, but far too slowly.
for entry in /proc/sys/fs/binfmt_misc/*; do
  [ -f "$entry" ] || continue
  if grep -qx enabled "$entry" 2>/dev/null && grep -q '^interpreter .*qemu-i386' "$entry" 2>/dev/null; then
    printf 'x86_64\t%s\n' "32-bit code would run only under CPU emulation ($(basename "$entry"))"
    exit 0
  fi
done

if ! out=$(timeout 10 /usr/lib/wine/wine --version 2>&1); then
  printf 'x86_64\t%s\n' "Wine's 32-bit loader does not start: $(echo "$out" | tail -1)"
  exit 0
fi

# The prefix is made through the 64-bit loader, which works on every machine.
mkdir -p "$work"
prefix=$work/prefix
xvfb-run -a -s "-screen 0 1280x800x24" env LUMORA_WINE_ARCH=x86_64 \
    "$here/make-prefix.sh" "$prefix" >"$work/make-prefix.log" 2>&1 \
  || fail "could not make a Wine prefix (see $work/make-prefix.log)"

$compiler -O2 -o "$work/probe32.exe" "$here/probe32.c" || fail "could not compile the 32-bit probe"
out=$(xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  . "$1/env.sh"
  lumora_wine_env "$2"
  timeout 30 wine "$3" 2>&1
  [ $? -eq 124 ] && echo "no answer within 30 s"
  lumora_wine_stop_server
' _ "$here" "$prefix" "$work/probe32.exe")
last=$(echo "$out" | tr -d '\r' | tail -1)
if [ "$last" = "lumora-probe32 ok" ]; then
  printf 'i686\t%s\n' "a 32-bit Windows program ran under Wine"
else
  printf 'x86_64\t%s\n' "a 32-bit Windows program did not run under Wine: ${last:-no output}"
fi
