#!/usr/bin/env bash
# Installs the tools, builds the dependencies (cached) and builds the project.
# usage: tools/build.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
bash "$root/tools/setup-machine.sh"
bash "$root/tools/deps/build-deps.sh" "$build/deps.cmake"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DLUMORA_DEPS_FILE="$build/deps.cmake" ${LUMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
