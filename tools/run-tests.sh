#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in a fresh Wine prefix,
# inside a virtual X server.
# usage: tools/run-tests.sh [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${LUMORA_BUILD_DIR:-$root/build}")
bash "$root/tools/build.sh" "$build"

export LUMORA_WINE_PREFIX=$build/wine/prefix
rm -rf "$build/wine"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  . "$1/testing/wine/env.sh"
  "$1/testing/wine/make-prefix.sh" "$LUMORA_WINE_PREFIX" || exit 1
  ( lumora_wine_env "$LUMORA_WINE_PREFIX"; lumora_wine_start_server )
  export LUMORA_WINE_SERVER_READY=$LUMORA_WINE_PREFIX
  shift 2
  ctest --test-dir "$0" --output-on-failure -j "$(nproc)" "$@"
  rc=$?
  ( lumora_wine_env "$LUMORA_WINE_PREFIX"; lumora_wine_stop_server )
  exit $rc
' "$build" "$root" -- "$@"
