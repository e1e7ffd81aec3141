#!/usr/bin/env bash
# Installs the build and test tools from Debian packages (idempotent).
# Enables deb-src and the i386 architecture that wine32 needs.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  libz-mingw-w64-dev googletest
  cmake ninja-build make dpkg-dev patch python3 xz-utils
  protobuf-compiler 7zip
  wine wine32 wine64 xvfb xauth fonts-wqy-microhei locales
  # Native fuzz targets (tools/fuzz.sh): clang's libFuzzer and sanitizers, and
  # the system's builds of the libraries the cross builds take from source.
  clang libclang-rt-14-dev pkg-config libjsoncpp-dev libjansson-dev libprotobuf-dev
)

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  need_update=1
fi
src=/etc/apt/sources.list.d/debian.sources
if [ -f "$src" ] && grep -q '^Types: deb$' "$src"; then
  sudo_ sed -i 's/^Types: deb$/Types: deb deb-src/' "$src"
  need_update=1
elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list && ! grep -q '^deb-src ' /etc/apt/sources.list; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | sudo_ tee -a /etc/apt/sources.list >/dev/null
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# apt-get source needs fresh source lists even when every package is present.
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ] || [ -z "$(ls /var/lib/apt/lists/*Sources* 2>/dev/null)" ]; then
  sudo_ apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Chinese UI tests run with LC_ALL=zh_CN.UTF-8.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  sudo_ sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || sudo_ sed -i 's/^# *en_US.UTF-8 UTF-8/en_US.UTF-8 UTF-8/' /etc/locale.gen
  sudo_ locale-gen >/dev/null
fi
