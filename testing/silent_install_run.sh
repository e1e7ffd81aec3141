#!/usr/bin/env bash
# Installs the built client silently into a fresh Wine prefix, the way the
# client's updater does, and prints what the installation left: files,
# registry values, shortcuts, the version record and the firewall entries.
# usage: testing/silent_install_run.sh BUILD_DIR
#   LUMORA_WINE_ARCH=x86_64 when BUILD_DIR holds the x86_64 build
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-main.XXXXXX")
trap 'rm -rf "$work"' EXIT

export LUMORA_WINE_PREFIX=$work/prefix
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  . "$1/wine/env.sh"
  "$1/wine/make-prefix.sh" "$LUMORA_WINE_PREFIX" >/dev/null || exit 1
  lumora_wine_env "$LUMORA_WINE_PREFIX"
  lumora_wine_start_server
  export LUMORA_WINE_PREFIX_IN_USE=$LUMORA_WINE_PREFIX
  bin=$(winepath -w "$2/bin")
  wine "$2/bin/install_inspect.exe" --silent-install "$bin\\LumoraSetup.exe"
  rc=$?
  lumora_wine_stop_server
  exit $rc
' _ "$here" "$build"
