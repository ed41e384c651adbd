#!/usr/bin/env bash
# Installs, builds and starts veltran. On first start the program creates its
# embedded database in the data folder (default ~/.local/share/Zentira).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh"
build=${VELTRAN_BUILD_DIR:-$here/build}
exec "$build/app/veltran/veltran" "$@"
