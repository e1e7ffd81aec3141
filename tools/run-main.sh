#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the main job: installs the
# sample client silently into a fresh Wine prefix and prints what it installed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/build.sh" "$root/build"
echo "run-main: build complete in $root/build"
bash "$root/testing/silent_install_run.sh" "$root/build"
