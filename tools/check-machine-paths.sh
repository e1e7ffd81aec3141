#!/usr/bin/env bash
# Fails when a tracked file names a folder of this machine outside the
# repository (a user's or a work folder): such a path means nothing on
# another machine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
pattern='(^|[[:space:]"'"'"'=:(,<[])/(work|home|root|mnt|srv|opt|media)/'
if hits=$(git grep -nIE "$pattern" -- . ':!tools/check-machine-paths.sh'); then
  echo "check-machine-paths: tracked files name folders outside the repository:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "check-machine-paths: no tracked file names a folder outside the repository"
