#!/usr/bin/env bash
# The silent installation's fall-back drive, in a copy of the test prefix
# whose Z: mapping is removed and whose D: is an 8 MB tmpfs: first with C: as
# the fall-back, then with C: reported as a network drive (no fixed drive has
# the space). Needs the right to mount (skipped otherwise).
# usage: fallback_drive_test.sh BUILD_BIN_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_dir=$here/../../testing/wine
. "$wine_dir/env.sh"
bin=$1
base=${LUMORA_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora-wine/prefix}
if [ ! -f "$base/.lumora-ready" ]; then
  ( flock 9; "$wine_dir/make-prefix.sh" "$base" ) 9>"$(dirname "$base").lock" || exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-fallback.XXXXXX")
mkdir -p "$work/small"
if ! mount -t tmpfs -o size=8m lumora-small "$work/small" 2>/dev/null; then
  rm -rf "$work"
  echo "cannot mount a tmpfs here: skipped"
  exit 77
fi
prefix=$work/prefix
cleanup() {
  ( lumora_wine_env "$prefix"; lumora_wine_stop_server )
  umount "$work/small"
  rm -rf "$work"
}
trap cleanup EXIT

cp -a "$base" "$prefix"
cp -a "$(dirname "$base")/home" "$work/home" 2>/dev/null || mkdir -p "$work/home"
rm -f "$prefix/dosdevices/z:"
ln -s "$work/small" "$prefix/dosdevices/d:"
mkdir -p "$prefix/drive_c/fallback"
for program in fallback_drive_test.exe LumoraSetup.exe updater_fake.exe; do
  cp "$bin/$program" "$prefix/drive_c/fallback/" || exit 1
done

lumora_wine_env "$prefix"
cd "$prefix/drive_c"
export LUMORA_WINE_PREFIX_IN_USE=$prefix
run() {
  lumora_wine_start_server
  wine 'C:\fallback\fallback_drive_test.exe' "$@"
  local rc=$?
  lumora_wine_stop_server
  return $rc
}

run --gtest_filter='*MovesTheInstallation*' || exit 1
# Undo the first run's installation, then make C: a network drive.
rm -rf "$prefix/drive_c/Lumora"
wine reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora' /reg:32 /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Wine\Drives' /v 'c:' /t REG_SZ /d network /reg:64 /f >/dev/null 2>&1
lumora_wine_stop_server
run --gtest_filter='*NoDriveWithSpace*' || exit 1
