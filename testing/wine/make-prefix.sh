#!/usr/bin/env bash
# Makes a 64-bit Wine prefix ready for the tests: our 32-bit programs run in it
# as a 32-bit installer runs on 64-bit Windows.
# usage: make-prefix.sh PREFIX_DIR   (an X server must be up: DISPLAY)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
prefix=$(realpath -m "$1")
[ -f "$prefix/.lumora-ready" ] && exit 0
rm -rf "$prefix" "$(dirname "$prefix")/home"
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
