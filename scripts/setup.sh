#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tallyro need.
# Does nothing when everything is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6concurrent6 libqt6dbus6 libgl-dev
  qt6-tools-dev qt6-l10n-tools
  qcoro-qt6-dev
  libsqlite3-dev libblkid-dev libicu-dev
  btrfs-progs xfsprogs ntfs-3g exfat-fuse exfatprogs
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 openbox xdotool x11-utils
  desktop-file-utils appstream
  fonts-dejavu-core fonts-dejavu-extra fonts-symbola
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
