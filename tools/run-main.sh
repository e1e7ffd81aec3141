#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the main job: installs the
# sample client silently into a fresh Wine prefix and prints what it installed.
# The i686 installer is always built; it is the one installed when this
# machine's Wine runs 32-bit programs, otherwise the x86_64 build of the same
# sources is (LUMORA_TEST_ARCH=i686|x86_64 forces the choice).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/tools/choose-build.sh"
prepare_and_choose wine-main
rm -rf "$build/wine-main"

build_chosen "$build"
if [ "$arch" = i686 ]; then
  echo "run-main: installing with the i686 build of the installer ($why)"
else
  echo "run-main: installing with the x86_64 build of the installer under wine64 ($why); the i686 programs are in $build/bin"
fi
echo "run-main: build complete in $tree"
LUMORA_WINE_ARCH=$arch bash "$root/testing/silent_install_run.sh" "$tree"
