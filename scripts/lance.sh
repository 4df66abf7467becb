#!/usr/bin/env bash
# Installs, builds the program folder (not the tests) and starts the program
# from it.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/construit.sh" programme
programme="$racine/build/Ordonnance/Ordonnance"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No desktop session: run on a virtual screen.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$programme" "$@"
fi
exec "$programme" "$@"
