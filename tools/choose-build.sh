# Sourced by the test and main commands (with `root` set to the source tree):
# which build runs here, and building it.

# prepare_and_choose WORK_NAME: sets `build` (LUMORA_BUILD_DIR or build/), sets
# up the machine, then sets `arch` (i686 or x86_64) and `why` from
# testing/wine/choose-arch.sh, whose probe uses the fresh folder
# BUILD/WORK_NAME.
prepare_and_choose() {
  build=$(realpath -m "${LUMORA_BUILD_DIR:-$root/build}")
  bash "$root/tools/setup-machine.sh"
  rm -rf "${build:?}/$1"
  local choice
  choice=$(bash "$root/testing/wine/choose-arch.sh" "$build/$1") || exit 1
  arch=${choice%%$'\t'*}
  why=${choice#*$'\t'}
}

# build_chosen BUILD_DIR: builds for `arch` and sets `tree` to the tree to run.
# The shipped programs are always built for i686; under x86_64 the whole tree
# is built again for x86_64 into BUILD_DIR-x86_64.
build_chosen() {
  tree=$1
  if [ "$arch" = i686 ]; then
    bash "$root/tools/build.sh" "$1" i686
  else
    bash "$root/tools/build.sh" "$1" i686 LumoraSetup QenUninstall QenScreenShare
    tree=$1-x86_64
    bash "$root/tools/build.sh" "$tree" x86_64
  fi
}

# build_chosen_targets BUILD_DIR TARGET...: builds only those targets for
# `arch` and sets `tree` to the tree that holds them (BUILD_DIR for i686,
# BUILD_DIR-x86_64 for x86_64).
build_chosen_targets() {
  tree=$1
  shift
  [ "$arch" = i686 ] || tree=$tree-x86_64
  bash "$root/tools/build.sh" "$tree" "$arch" "$@"
}
