#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Only the program is
# built (with the files it loads beside itself), not the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" VelmarConfig
exec "${BUILD_DIR:-$top/build}/bin/VelmarConfig" "$@"
