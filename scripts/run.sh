#!/usr/bin/env bash
# Starts the application from the build folder given as the first argument.
set -euo pipefail
build_dir=${1:-build}
app="$build_dir/src/ui/shell/tallyro"
if [ ! -x "$app" ]; then
  echo "Everything that exists is built, but the Tallyro application itself is not built yet."
  exit 0
fi
exec "$app"
