#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and running the panel need.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-serialport-dev
  libgtest-dev googletest
  dbus-daemon dbus-bin
  dpkg-dev desktop-file-utils man-db
  libhamlib-utils libhamlib-dev
  xvfb xauth libxcb1-dev libx11-dev libxtst-dev x11-utils xdotool
  git procps
  fonts-ipafont-gothic fonts-dejavu-core libfontconfig-dev
  libqt6sql6-sqlite sqlite3 python3
  qt6-websockets-dev qt6-httpserver-dev libssl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  chromium openbox appstream libfaketime
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
