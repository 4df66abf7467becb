#!/usr/bin/env bash
# Runs a window test under a real window manager: on its own virtual screen
# (Xvfb) with openbox, on the X11 platform, so that the windows get the
# frames, places and delays of a desktop.
#
#   sous-bureau.sh PROGRAM [ARGUMENT...]
#
# ECRAN=:N uses that display; otherwise Xvfb picks a free one. Exits with the
# program's status, 77 (skipped) when a tool is missing. Every process it
# starts is ended on the way out.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM [ARGUMENT...]" >&2; exit 2; }

# shellcheck source=bureau.sh
. "$(dirname "$0")/bureau.sh"
verifie_outils Xvfb openbox xdpyinfo

travail=$(mktemp -d "${TMPDIR:-/tmp}/sous-bureau.XXXXXX")
trap 'arrete_processus; rm -rf "$travail"' EXIT
trap 'exit 2' INT TERM

demarre_bureau || exit 1
mkdir -m 700 "$travail/run"
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$travail/run" QT_QPA_PLATFORM=xcb "$@"
