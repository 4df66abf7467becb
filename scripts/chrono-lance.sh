#!/usr/bin/env bash
# Times the run command on a fresh clone: from "bash scripts/lance.sh" to the
# program's first window on the screen, then the test command's build of
# everything on another fresh clone.
#
#     ECRAN=:N bash scripts/chrono-lance.sh VERSION PREFIXE
#
# ECRAN is an X display number of yours; an Xvfb with openbox is started on
# it and stopped at the end. The clones are PREFIXE-lance and PREFIXE-teste,
# which must stand beside the shared data folder as the build expects (for
# example PREFIXE=/work/tmp-moi); they are deleted, their logs kept as
# PREFIXE-lance.log and PREFIXE-teste.log.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
version=${1:?version (branche ou commit)}
prefixe=${2:?prefixe des clones}
ecran=${ECRAN:?ECRAN=:N}

Xvfb "$ecran" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$ecran openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1

clone() {
  local d=$1
  rm -rf "$d"
  git clone -q "$racine" "$d"
  git -C "$d" checkout -q "$version"
}

# 1. The run command, to the first window mapped.
d=$prefixe-lance
clone "$d"
debut=$(date +%s.%N)
(cd "$d" && DISPLAY=$ecran exec bash scripts/lance.sh) >"$prefixe-lance.log" 2>&1 &
lance=$!
fenetre=""
while kill -0 $lance 2>/dev/null; do
  # lance.sh ends in exec: its process becomes the program's.
  fenetre=$(DISPLAY=$ecran xdotool search --onlyvisible --pid $lance 2>/dev/null | head -1 || true)
  [ -n "$fenetre" ] && break
  sleep 0.1
done
fin=$(date +%s.%N)
etapes=$(grep -o '^\[[0-9]*/[0-9]*\]' "$prefixe-lance.log" | tail -1 || true)
kill $lance 2>/dev/null || true
wait $lance 2>/dev/null || true
if [ -z "$fenetre" ]; then
  echo "lance.sh : aucune fenêtre (voir $prefixe-lance.log)"
  exit 1
fi
printf 'lance.sh jusqu'"'"'à la première fenêtre : %.1f s, %s étapes de construction\n' \
  "$(echo "$fin - $debut" | bc)" "${etapes:-0}"
rm -rf "$d"

# 2. The test command's build (everything), without the test run itself.
d=$prefixe-teste
clone "$d"
debut=$(date +%s.%N)
(cd "$d" && bash scripts/construit.sh) >"$prefixe-teste.log" 2>&1
fin=$(date +%s.%N)
etapes=$(grep -o '^\[[0-9]*/[0-9]*\]' "$prefixe-teste.log" | tail -1 || true)
printf 'construction de teste.sh : %.1f s, %s étapes\n' "$(echo "$fin - $debut" | bc)" "${etapes:-0}"
rm -rf "$d"
