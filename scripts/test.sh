#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "${BUILD_DIR:-$top/build}"
ctest --output-on-failure --no-tests=error -j "$(nproc)" -LE bench "$@"
