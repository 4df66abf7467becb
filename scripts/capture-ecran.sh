#!/usr/bin/env bash
# Starts the program on a virtual screen with a window manager and saves a
# screenshot after a delay: capture-ecran.sh IMAGE.png [SECONDS] [COMMAND...]
# Without a command, the built program is started.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
image=$1; shift
delai=${1:-3}; [ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- "$racine/build/Ordonnance/Ordonnance"

ecran=${ECRAN:-:$(( 90 + RANDOM % 100 ))}
Xvfb "$ecran" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$ecran
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xsetroot -solid '#5a6e82'
openbox >/dev/null 2>&1 &
# A notification area, so that a tray icon has somewhere to go.
trayer --edge top --align right --widthtype pixel --width 120 --height 24 --transparent false >/dev/null 2>&1 &
sleep 0.8
"$@" &
programme=$!
sleep "$delai"
import -window root "$image"
kill "$programme" 2>/dev/null || true
sleep 0.3
kill -9 "$programme" 2>/dev/null || true
echo "$image"
