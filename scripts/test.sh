#!/usr/bin/env bash
# Installs, builds and runs every test. The tests create their own embedded
# databases and start a Firebird server on 127.0.0.1 through scripts/fbserver.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh"
build=${VELTRAN_BUILD_DIR:-$here/build}
cd "$build"
export QT_QPA_PLATFORM=offscreen
# Screen and server tests are sensitive to a machine loaded far beyond its cores.
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
# A crashed or failed test gets one more run; what fails twice fails the run.
ctest --output-on-failure -j"$jobs" --repeat until-pass:2 "$@"
