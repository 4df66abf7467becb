#!/usr/bin/env bash
# Installs, builds and starts the program from its program folder.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/construit.sh"
programme="$racine/build/Ordonnance/Ordonnance"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No desktop session: run on a virtual screen.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$programme" "$@"
fi
exec "$programme" "$@"
