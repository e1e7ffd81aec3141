#!/usr/bin/env bash
# Cross-builds the third-party static libraries for Windows (i686 or x86_64)
# from Debian source packages, each into its own prefix under the cache, keyed
# by the target, the package version, its recipe and the compiler. A cached
# prefix is reused as is.
#
# usage: build-deps.sh OUT_CMAKE_FILE [TARGET]   (TARGET: i686, the default, or x86_64)
#   writes a CMake file that points the project at the prefixes.
# env:   LUMORA_DEPS_CACHE  cache root (default /var/cache/lumora-deps)
#        LUMORA_DEPS_JOBS   parallel jobs (default: nproc)
set -euo pipefail

out_file=${1:?usage: build-deps.sh OUT_CMAKE_FILE [i686|x86_64]}
target=${2:-i686}
case "$target" in
  i686|x86_64) ;;
  *) echo "deps: unknown target '$target' (i686 or x86_64)" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain=$(cd "$here/../../cmake" && pwd)/mingw-$target.cmake
toolchain_common=$(dirname "$toolchain")/mingw-common.cmake
cache=${LUMORA_DEPS_CACHE:-/var/cache/lumora-deps}
jobs=${LUMORA_DEPS_JOBS:-$(nproc)}
host=$target-w64-mingw32
mkdir -p "$cache/src" "$cache/work"

compiler_id=$($host-g++-posix --version | head -1)
log() { echo "deps: $*" >&2; }

# Held until this script and every build it started have ended.
exec 8>"$cache/$target.lock"
if ! flock -n 8; then
  log "another build of the $target libraries is running here; waiting for it"
  flock 8
fi

# Versions of a source package that apt knows, newest first.
source_versions() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V -r | uniq
}

# Unpacks source package $1 at version $2 into $3 (patched), from the cache
# of downloaded files when possible. Returns non-zero when it cannot be had.
unpack_source() {
  local pkg=$1 ver=$2 dest=$3 dl="$cache/src/$1_$2"
  # Two libraries may come from one source package: download it once.
  (
    flock 9
    [ -f "$dl/.complete" ] && exit 0
    rm -rf "$dl" && mkdir -p "$dl"
    (cd "$dl" && apt-get source -q --download-only "$pkg=$ver" >/dev/null 2>&1) || { rm -rf "$dl"; exit 1; }
    touch "$dl/.complete"
  ) 9>"$dl.lock" || return 1
  rm -rf "$dest" && mkdir -p "$(dirname "$dest")"
  dpkg-source --no-check -x "$dl"/*.dsc "$dest" >/dev/null || { log "unpacking $pkg $ver failed"; exit 1; }
}

# Prefix of a built library: name, version, hash of recipe + compiler + deps.
prefix_for() {
  local name=$1 ver=$2 extra=${3:-}
  local h
  h=$({ declare -f "recipe_$name"; echo "$compiler_id"; cat "$toolchain" "$toolchain_common"; echo "$extra"; } |
      sha256sum | cut -c1-12)
  echo "$cache/$target/$name-${ver//[~:+]/_}-$h"
}

# Builds library $1 from Debian source package $2; sets PREFIX_<name>.
build_lib() {
  local name=$1 pkg=$2 extra=${3:-} ver prefix versions
  versions=$(source_versions "$pkg")
  [ -n "$versions" ] || { log "no source package $pkg (is deb-src enabled? run tools/setup-machine.sh)"; exit 1; }
  for ver in $versions; do
    prefix=$(prefix_for "$name" "$ver" "$extra")
    if [ -f "$prefix/.done" ]; then
      printf -v "PREFIX_$name" '%s' "$prefix"
      return 0
    fi
  done
  for ver in $versions; do
    local work="$cache/work/$target-$name"
    if unpack_source "$pkg" "$ver" "$work/src"; then
      prefix=$(prefix_for "$name" "$ver" "$extra")
      log "building $name $ver -> $prefix"
      rm -rf "$prefix"
      local t0=$SECONDS
      # Not under || so that set -e holds inside the recipe.
      local rc=0
      set +e
      (set -e; cd "$work/src"; "recipe_$name" "$prefix") > "$work/build.log" 2>&1
      rc=$?
      set -e
      [ $rc -ne 0 ] || check_archives "$prefix" >> "$work/build.log" 2>&1 || rc=$?
      if [ $rc -ne 0 ]; then
        log "building $name failed; the last lines of $work/build.log:"; tail -30 "$work/build.log" >&2
        rm -rf "$prefix"; exit 1
      fi
      touch "$prefix/.done"
      rm -rf "$work"
      log "built $name in $((SECONDS - t0)) s"
      printf -v "PREFIX_$name" '%s' "$prefix"
      return 0
    fi
    log "source $pkg=$ver could not be fetched, trying an older one"
  done
  log "no version of $pkg could be fetched"; exit 1
}

# Every object of the static libraries under prefix $1 is built for the
# target (a host compiler would leave ELF objects).
check_archives() {
  local format=pe-i386 lib bad
  [ "$target" = x86_64 ] && format=pe-x86-64
  for lib in $(find "$1" -name '*.a'); do
    bad=$($host-objdump -f "$lib" | awk -v want="$format" '/file format/ && $NF != want' | head -3)
    [ -z "$bad" ] || { echo "not built for $target: $lib"; echo "$bad"; return 1; }
  done
}

# Configures with the target's cross compilers named on the command line, and
# checks that CMake took them (no CC/CXX or host compiler slips in).
cmake_cross() {
  local prefix=$1; shift
  env -u CC -u CXX cmake -S . -B _build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_C_COMPILER="$host-gcc-posix" -DCMAKE_CXX_COMPILER="$host-g++-posix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  local found=0 file
  for file in _build/CMakeFiles/*/CMakeCCompiler.cmake _build/CMakeFiles/*/CMakeCXXCompiler.cmake; do
    [ -f "$file" ] || continue
    found=1
    head -1 "$file" | grep -q "/$host-g[c+][c+]-posix\"" ||
      { echo "configured with another compiler: $(head -1 "$file")"; return 1; }
  done
  [ $found -eq 1 ] || { echo "configure named no compiler"; return 1; }
}

# --- recipes: run in the unpacked source, argument: install prefix ---------

recipe_protobuf() {
  cmake_cross "$1" -Dprotobuf_BUILD_TESTS=OFF -Dprotobuf_BUILD_PROTOC_BINARIES=OFF \
    -Dprotobuf_BUILD_LIBPROTOC=OFF -Dprotobuf_WITH_ZLIB=OFF -Dprotobuf_BUILD_SHARED_LIBS=OFF \
    -Dprotobuf_INSTALL=ON -Dprotobuf_BUILD_EXAMPLES=OFF
  cmake --build _build -j "$jobs" --target libprotobuf libprotobuf-lite
  cmake --install _build
}

recipe_jsoncpp() {
  cmake_cross "$1" -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
    -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF
  cmake --build _build -j "$jobs"
  cmake --install _build
}

recipe_jansson() {
  cmake_cross "$1" -DJANSSON_BUILD_DOCS=OFF -DJANSSON_WITHOUT_TESTS=ON -DJANSSON_EXAMPLES=OFF \
    -DJANSSON_BUILD_SHARED_LIBS=OFF -DUSE_WINDOWS_CRYPTOAPI=ON -DUSE_URANDOM=OFF
  cmake --build _build -j "$jobs"
  cmake --install _build
}

# HTTP alone: the report uploader posts plain HTTP, so no TLS back end and no
# other protocol. Off as well: what a plain POST never uses and what would
# pull in random numbers (bcrypt.dll) or other system libraries (cookies,
# MIME, digest and NTLM authentication, alt-svc, HSTS, DNS-over-HTTPS, netrc,
# DNS shuffling, Unix sockets). Proxies from the environment stay. Curl's CMake
# file does not pass its DNS-shuffle switch on, so that one is a define.
recipe_curl() {
  cmake_cross "$1" -DCURL_ENABLE_SSL=OFF -DHTTP_ONLY=ON -DCMAKE_C_FLAGS=-DCURL_DISABLE_SHUFFLE_DNS \
    -DCURL_DISABLE_COOKIES=ON -DCURL_DISABLE_MIME=ON -DCURL_DISABLE_CRYPTO_AUTH=ON \
    -DCURL_DISABLE_ALTSVC=ON -DCURL_DISABLE_HSTS=ON -DCURL_DISABLE_DOH=ON -DCURL_DISABLE_NETRC=ON \
    -DENABLE_UNIX_SOCKETS=OFF -DENABLE_WEBSOCKETS=OFF \
    -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF \
    -DCURL_ZLIB=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_USE_GSSAPI=OFF \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DCURL_STATICLIB=ON -DBUILD_LIBCURL_DOCS=OFF
  cmake --build _build -j "$jobs"
  cmake --install _build
}

recipe_lzma() {
  local objs=() f
  mkdir -p "$1/lib" "$1/include/lzma"
  for f in 7zAlloc 7zArcIn 7zBuf 7zBuf2 7zCrc 7zCrcOpt 7zDec 7zFile 7zStream Bcj2 Bra Bra86 \
           BraIA64 CpuArch Delta Lzma2Dec LzmaDec Ppmd7 Ppmd7Dec; do
    $host-gcc-posix -O2 -D_WIN32_WINNT=0x0601 -DUNICODE -D_UNICODE -c "C/$f.c" -o "C/$f.o"
    objs+=("C/$f.o")
  done
  $host-ar rcs "$1/lib/liblzma7zdec.a" "${objs[@]}"
  cp C/*.h "$1/include/lzma/"
}

recipe_tinyxml2() {
  mkdir -p "$1/lib" "$1/include"
  $host-g++-posix -O2 -std=c++17 -c tinyxml2.cpp -o tinyxml2.o
  $host-ar rcs "$1/lib/libtinyxml2.a" tinyxml2.o
  cp tinyxml2.h "$1/include/"
}

recipe_libyuv() {
  # Without -msse2 libyuv turns off all its x86 row functions on i686
  # (x86_64 always has SSE2).
  cmake_cross "$1" -DCMAKE_C_FLAGS=-msse2 -DCMAKE_CXX_FLAGS=-msse2
  cmake --build _build -j "$jobs" --target yuv
  mkdir -p "$1/lib" "$1/include"
  cp _build/libyuv.a "$1/lib/"
  cp -r include/. "$1/include/"
}

# libyuv with only its C rows, compiled for the same instruction set as our
# portable kernels (benchmark reference). On i686 that is the default; x86_64
# needs its x86 rows turned off.
recipe_libyuv_c() {
  local flags=""
  [ "$target" = x86_64 ] && flags=-DLIBYUV_DISABLE_X86
  cmake_cross "$1" "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
  cmake --build _build -j "$jobs" --target yuv
  mkdir -p "$1/lib" "$1/include"
  cp _build/libyuv.a "$1/lib/"
  cp -r include/. "$1/include/"
}

# --- build, independent ones in parallel -----------------------------------

# The host protoc must match the runtime we build.
protoc_ver=$(protoc --version | awk '{print $2}')

# Library and source package.
libraries=("protobuf protobuf" "jsoncpp libjsoncpp" "jansson jansson" "curl curl" "lzma 7zip"
           "tinyxml2 tinyxml2" "libyuv libyuv" "libyuv_c libyuv")
pids=()
for entry in "${libraries[@]}"; do
  set -- $entry
  ( build_lib "$1" "$2" ) & pids+=($!)
done
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail -eq 0 ] || { log "a library failed to build"; exit 1; }

# Second pass resolves every prefix from the cache (instant) in this shell.
for entry in "${libraries[@]}"; do
  set -- $entry
  build_lib "$1" "$2"
done

pb_ver=$(basename "$PREFIX_protobuf" | cut -d- -f2)
case "$pb_ver" in
  "$protoc_ver"*) ;;
  *) log "host protoc $protoc_ver does not match the protobuf runtime $pb_ver"; exit 1 ;;
esac

mkdir -p "$(dirname "$out_file")"
cat > "$out_file" <<EOF
# Written by tools/deps/build-deps.sh for $target
set(LUMORA_DEP_PROTOBUF "$PREFIX_protobuf")
set(LUMORA_DEP_JSONCPP  "$PREFIX_jsoncpp")
set(LUMORA_DEP_JANSSON  "$PREFIX_jansson")
set(LUMORA_DEP_CURL     "$PREFIX_curl")
set(LUMORA_DEP_LZMA     "$PREFIX_lzma")
set(LUMORA_DEP_TINYXML2 "$PREFIX_tinyxml2")
set(LUMORA_DEP_LIBYUV   "$PREFIX_libyuv")
set(LUMORA_DEP_LIBYUV_C "$PREFIX_libyuv_c")
EOF
log "prefixes ready: $out_file"
