#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/construit.sh"
export QT_QPA_PLATFORM=offscreen
cd "$racine/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
