#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang under the address and
# undefined-behaviour sanitizers, then runs each one for DUREE seconds
# (60 by default), starting from its seeds in fuzz/graines/. A crash leaves
# its input in build-fuzz/plantages/ and makes the script fail.
#
#     bash fuzz/lance-fuzz.sh [DUREE] [HARNAIS...]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
duree=${1:-60}
shift || true
harnais=("$@")
if [ ${#harnais[@]} -eq 0 ]; then
  harnais=(fuzz_valeurs fuzz_lignes fuzz_medecins fuzz_vidal fuzz_entete)
fi

bash "$racine/scripts/installe-dependances.sh" fuzz
construit="$racine/build-fuzz"
CC=clang CXX=clang++ cmake -S "$racine" -B "$construit" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVORA_FUZZ=ON >/dev/null
cmake --build "$construit" -j "${JOBS:-8}" --target "${harnais[@]}"

# Qt keeps its caches to the end of the run: leaks are not looked for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p "$construit/plantages" "$construit/journaux"
echec=0
for h in "${harnais[@]}"; do
  corpus="$construit/corpus/$h"
  mkdir -p "$corpus"
  graines="$racine/fuzz/graines/${h#fuzz_}"
  journal="$construit/journaux/$h.log"
  dictionnaire=()
  if [ -f "$racine/fuzz/${h#fuzz_}.dict" ]; then
    dictionnaire=(-dict="$racine/fuzz/${h#fuzz_}.dict")
  fi
  if "$construit/fuzz/$h" -max_total_time="$duree" -print_final_stats=1 -rss_limit_mb=4096 "${dictionnaire[@]}" \
    -artifact_prefix="$construit/plantages/$h-" "$corpus" "$graines" >"$journal" 2>&1; then
    etat="0 plantage"
  else
    etat="PLANTAGE (voir $journal)"
    echec=1
  fi
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$journal" | grep -o '[0-9]*$' || echo "?")
  echo "$h : $executions exécutions en $duree s, $etat"
done
exit $echec
