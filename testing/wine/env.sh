# Sourced by the Wine scripts: the environment every Wine process of the tests gets.
# LUMORA_WINE_ARCH: i686 (default) runs Wine as installed; x86_64 runs only
# Wine's 64-bit loader (machines that cannot execute 32-bit code).
lumora_wine_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# $1: the prefix folder. Its sibling "home" is HOME, so nothing reaches the real one.
lumora_wine_env() {
  export WINEPREFIX="$1"
  export WINEARCH=win64
  if [ "${LUMORA_WINE_ARCH:-i686}" = x86_64 ]; then
    export WINELOADER=/usr/lib/wine/wine64
    case ":$PATH:" in
      *":$lumora_wine_dir/bin64:"*) ;;
      *) export PATH="$lumora_wine_dir/bin64:$PATH" ;;
    esac
  fi
  export HOME="$(dirname "$1")/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=${LUMORA_WINE_EXTRA_OVERRIDES:+;$LUMORA_WINE_EXTRA_OVERRIDES}"
  export WINEDEBUG="${WINEDEBUG:--all}"
  # A UTF-8 locale, or Wine cannot create non-ASCII file names; a test that
  # wants another UI language sets LC_ALL itself.
  export LC_ALL="${LC_ALL:-C.UTF-8}"
  mkdir -p "$HOME"
  # make-prefix.sh removes only a home that carries this mark.
  [ -e "$HOME/.lumora-home" ] || : > "$HOME/.lumora-home"
}

# Starts a persistent wineserver for the current prefix and lets its first
# process start Wine's background services with no inherited output: they
# would otherwise hold a test's stdout open and CTest would wait on them.
lumora_wine_start_server() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1
}

lumora_wine_stop_server() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
}

# Runs "$@" inside a virtual X server with the prepared prefix $1 (made when
# missing) and one persistent wineserver, stopped afterwards. Test programs
# started by CTest through run.sh use that server. Returns the command's code.
lumora_wine_session() {
  local prefix=$1
  shift
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    . "$1/env.sh"
    prefix=$2
    shift 2
    "$lumora_wine_dir/make-prefix.sh" "$prefix" || exit 1
    ( lumora_wine_env "$prefix"; lumora_wine_start_server )
    export LUMORA_WINE_PREFIX=$prefix LUMORA_WINE_SERVER_READY=$prefix
    "$@"
    rc=$?
    ( lumora_wine_env "$prefix"; lumora_wine_stop_server )
    exit $rc
  ' _ "$lumora_wine_dir" "$prefix" "$@"
}
