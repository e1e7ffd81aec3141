#!/usr/bin/env bash
# Installs the tools, builds the dependencies (cached) and builds the project.
# usage: tools/build.sh [BUILD_DIR] [TARGET] [CMAKE_TARGET...]
#   BUILD_DIR default build; TARGET i686 (the shipped programs, default) or
#   x86_64; CMAKE_TARGETs build only those (default: everything)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
target=${2:-i686}
shift $(($# < 2 ? $# : 2))
bash "$root/tools/setup-machine.sh"
bash "$root/tools/deps/build-deps.sh" "$build/deps.cmake" "$target"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$target.cmake" \
  -DLUMORA_DEPS_FILE="$build/deps.cmake" ${LUMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
