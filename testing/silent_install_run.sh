#!/usr/bin/env bash
# Installs the built client silently into a fresh Wine prefix, the way the
# client's updater does, and prints what the installation left: files,
# registry values, shortcuts, the version record and the firewall entries.
# usage: testing/silent_install_run.sh BUILD_DIR
#   LUMORA_WINE_ARCH=x86_64 when BUILD_DIR holds the x86_64 build
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/wine/env.sh"

if [ "${1:-}" = --in-session ]; then
  # Inside the Wine session: the prefix is ready and its server runs.
  build=$2
  lumora_wine_env "$LUMORA_WINE_PREFIX"
  export LUMORA_WINE_PREFIX_IN_USE=$LUMORA_WINE_PREFIX
  bin=$(winepath -w "$build/bin")
  exec wine "$build/bin/install_inspect.exe" --silent-install "$bin\\LumoraSetup.exe"
fi

build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-main.XXXXXX")
trap 'rm -rf "$work"' EXIT
lumora_wine_session "$work/prefix" bash "$here/silent_install_run.sh" --in-session "$build"
