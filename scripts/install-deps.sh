#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
set -euo pipefail
PKGS=(cmake g++ make pkg-config
      qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase
      firebird3.0-server-core firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth x11-apps xdotool fonts-dejavu-core
      libxlsxwriter-dev poppler-utils unzip
      libsane-dev sane-utils)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
