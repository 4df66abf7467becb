#!/usr/bin/env bash
# Installs the dependencies, then configures and builds into build/:
# everything, or the one target named (construit.sh programme: the program
# folder alone).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/installe-dependances.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE="${TYPE_CONSTRUCTION:-RelWithDebInfo}" >/dev/null
cmake --build "$racine/build" -j "$(nproc)" ${1:+--target "$1"}
