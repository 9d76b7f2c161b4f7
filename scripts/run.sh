#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Only the program is
# built (with the files it loads beside itself), not the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
# Built by another user (root, following the README): this user cannot build
# there, but can start what was built.
if [ -d "$build" ] && [ ! -w "$build" ] && [ -x "$build/bin/VelmarConfig" ]; then
    echo "$build is not yours to build in: starting the program built there, as it is" \
         "(run this as its owner to rebuild it)." >&2
    exec "$build/bin/VelmarConfig" "$@"
fi
"$top/scripts/build.sh" VelmarConfig
exec "$build/bin/VelmarConfig" "$@"
