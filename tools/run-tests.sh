#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in a fresh Wine prefix,
# inside a virtual X server.
#
# The shipped programs are always built for i686. When this machine's Wine
# runs 32-bit programs, the whole i686 tree is built and tested; otherwise the
# same sources are built for x86_64 (into BUILD_DIR-x86_64) and every test runs
# against that build under wine64. LUMORA_TEST_ARCH=i686|x86_64 forces the
# choice.
# usage: tools/run-tests.sh [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/tools/choose-build.sh"
prepare_and_choose wine
if [ "$arch" = i686 ]; then
  line="run-tests: tests run against the i686 build ($why)"
else
  line="run-tests: tests run against the x86_64 build under wine64 ($why); the i686 programs are built, not run"
fi
echo "$line"

build_chosen "$build"

export LUMORA_WINE_ARCH=$arch
. "$root/testing/wine/env.sh"
rc=0
lumora_wine_session "$build/wine/prefix" \
  ctest --test-dir "$tree" --output-on-failure -j "$(nproc)" "$@" || rc=$?
echo "$line"
exit $rc
