#!/usr/bin/env bash
# Runs a Windows program under Wine in the test prefix (CTest's emulator).
#   LUMORA_WINE_PREFIX      the prepared prefix (default: a cached one, made on first use)
#   LUMORA_WINE_OWN_PREFIX  1: run in a private copy of that prefix, removed afterwards
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
base=${LUMORA_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora-wine/prefix}
if [ ! -f "$base/.lumora-ready" ]; then
  mkdir -p "$(dirname "$base")"
  ( flock 9; "$here/make-prefix.sh" "$base" ) 9>"$(dirname "$base").lock" || exit 1
fi
prefix=$base
own=""
if [ "${LUMORA_WINE_OWN_PREFIX:-0}" = 1 ]; then
  own=$(mktemp -d "${TMPDIR:-/tmp}/lumora-prefix.XXXXXX")
  # Also when interrupted: the private prefix and its server go.
  trap '( lumora_wine_env "$own/prefix"; lumora_wine_stop_server ); rm -rf "$own"' EXIT
  trap 'exit 130' INT TERM HUP
  cp -a "$base" "$own/prefix"
  cp -a "$(dirname "$base")/home" "$own/home" 2>/dev/null || mkdir -p "$own/home"
  prefix=$own/prefix
fi
lumora_wine_env "$prefix"
export LUMORA_WINE_PREFIX_IN_USE="$prefix"
if [ -n "$own" ] || [ "${LUMORA_WINE_SERVER_READY:-}" != "$base" ]; then
  lumora_wine_start_server
fi
wine "$@"
exit $?
