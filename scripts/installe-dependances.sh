#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: apt-get update runs once, and only when something is missing.
set -euo pipefail

PAQUETS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n qt6-qpa-plugins
  libgl-dev
  # The window states asked of the X11 desktop directly.
  libxcb1-dev
  libsqlite3-dev sqlite3 python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  poppler-utils xvfb xauth x11-apps x11-utils x11-xserver-utils imagemagick openbox xdotool trayer
  # The desktop's open command (the guide, the PDF prints) and a viewer for PDF files.
  xdg-utils mupdf
)
# "fuzz": clang and its libFuzzer and sanitizer run-times, for fuzz/lance-fuzz.sh.
if [ "${1:-}" = "fuzz" ]; then
  PAQUETS+=(clang libclang-rt-dev)
fi

manquants=()
for p in "${PAQUETS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installation de : ${manquants[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${manquants[@]}"
