#!/usr/bin/env bash
# Makes a 64-bit Wine prefix ready for the tests: our 32-bit programs run in it
# as a 32-bit installer runs on 64-bit Windows.
# usage: make-prefix.sh PREFIX_DIR   (an X server must be up: DISPLAY)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
prefix=$(realpath -m "$1")
[ -f "$prefix/.lumora-ready" ] && exit 0
# Only what these scripts made is removed: a Wine prefix (or an empty
# folder) and the "home" beside it that lumora_wine_env marked.
fail() { echo "make-prefix: $*" >&2; exit 1; }
home=$(dirname "$prefix")/home
[ "$(dirname "$prefix")" != / ] || fail "refusing a prefix at the root: $prefix"
if [ -d "$prefix" ] && [ -n "$(ls -A "$prefix")" ] &&
   [ ! -e "$prefix/system.reg" ] && [ ! -e "$prefix/drive_c" ]; then
  fail "$prefix is not a Wine prefix: not removed"
fi
if [ -e "$home" ] && [ ! -e "$home/.lumora-home" ]; then
  fail "$home was not made by the test scripts: not removed"
fi
rm -rf "$prefix" "$home"
mkdir -p "$(dirname "$prefix")"
lumora_wine_env "$prefix"

wineboot -i </dev/null >/dev/null 2>&1
wineserver -w

# The profile's shell folders are links into $HOME: make them real folders so
# that shortcuts and deletes stay inside the prefix.
for d in "$prefix"/drive_c/users/*/; do
  for link in "$d"* "$d"AppData/*; do
    [ -L "$link" ] || continue
    rm "$link" && mkdir -p "$link"
  done
done

reg() { wine reg "$@" >/dev/null 2>&1; }
# A crash must not wait on a dialog.
reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
# Chinese texts: map the usual Chinese UI fonts onto WenQuanYi Micro Hei.
for f in SimSun NSimSun SimHei "Microsoft YaHei" "Microsoft YaHei UI" "宋体" "新宋体" "黑体" "微软雅黑"; do
  reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$f" /t REG_SZ /d "WenQuanYi Micro Hei" /f
done
wineserver -w
touch "$prefix/.lumora-ready"
