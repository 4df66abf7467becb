#!/usr/bin/env bash
# "Accueil" and the tray icon under a real window manager: the built program
# on a virtual screen (Xvfb) with openbox and a notification area (trayer),
# driven with xdotool, its windows' states read with xwininfo and xprop.
#
#   accueil-bureau.sh [PROGRAM_FOLDER]      (default: build/Ordonnance)
#
# Each of DEMARRAGES fresh starts (10 by default), from its own copy of the
# program folder and a data folder holding one doctor and one patient:
#   1. "Editer Ordonnances", one second, "Accueil": the main window must end
#      mapped and normal, the prescription window hidden;
#   2. "Editer Ordonnances", a written certificate, "Accueil": the same;
#   3. the icon's left click, the main window shown: the prescription window
#      maximised;
#   4. "Editer Ordonnances", the icon's right click: the tray menu; its
#      "Minimiser": both windows hidden; the left click: the prescription
#      window maximised;
#   5. "Accueil", "Editer Ordonnances", the tray menu's "Accueil": the main
#      window mapped and normal; the left click: the prescription window.
# Then one start with no notification area: the page menu's "Minimiser"
# leaves the prescription window maximised, and "Accueil" the main window.
#
# ECRAN=:N uses that display; otherwise Xvfb picks a free one. Exits 77
# (skipped) when a tool is missing, 1 when a check fails. Every process it
# starts is ended on the way out; its folders are removed (GARDE=1 keeps
# them, with a screenshot of each failure). CAPTURES=FOLDER saves the screen
# after the first start's "Accueil", left click, right click and certificate;
# TRACE=1 prints each check as it ends.
set -uo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
construit=$(cd "${1:-$racine/build/Ordonnance}" && pwd) || exit 1
demarrages=${DEMARRAGES:-10}

# shellcheck source=../support/bureau.sh
. "$racine/tests/support/bureau.sh"
verifie_outils Xvfb openbox trayer xdotool xprop xwininfo xdpyinfo sqlite3
[ -x "$construit/Ordonnance" ] || { echo "no program in $construit" >&2; exit 1; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/accueil-bureau.XXXXXX")
trap nettoie EXIT
trap 'echo "stopped" >&2; exit 2' INT TERM
# Never left waiting: past its time the run stops itself, and cleans up.
limite=${LIMITE:-$((60 + 40 * demarrages))}
(
    trap 'kill $s 2>/dev/null; exit 0' TERM
    sleep "$limite" &
    s=$!
    wait $s
    echo "over $limite s" >&2
    kill -TERM $$
) &
pids+=($!)

# --- the screen, the window manager, the notification area ---

demarre_bureau zone || exit 1

# --- the program's folders: one doctor, one patient, a fresh copy per start ---

modele_programme
sqlite3 "$modele/prog/Medoc.mdb" "insert into Patients (CivilitePatient, NomSeulPatient, NaissancePatient,
    PoidsPatient, AdressePatient) values ('M.', 'DURAND  Paul', '12/05/1970', '', '')"

# --- looking at windows ---

normale() { [ -n "$1" ] && xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
agrandie() {
    local etat
    [ -n "$1" ] || return 1
    etat=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    [[ $etat == *MAXIMIZED_VERT* && $etat == *MAXIMIZED_HORZ* ]]
}
# The tray icon: the program's small window inside the notification area.
icone() {
    local w
    for w in $(xwininfo -root -tree 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) "Kelvora": ("Ordonnance" "Kelvora")  \([0-9]*\)x\([0-9]*\)+.*/\1 \2 \3/p' |
        awk '$2 <= 64 && $3 <= 64 {print $1}'); do
        visible "$w" && { echo "$w"; return 0; }
    done
    return 1
}
# Hidden by the program: unmapped and left by the window manager (an iconic
# window is unmapped too, but still has its state).
retiree() { ! visible "$1" && ! xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
principale_montree() { visible "$principale" && normale "$principale" && retiree "$ordo"; }
ordo_agrandie() { visible "$ordo" && normale "$ordo" && agrandie "$ordo"; }
deux_cachees() { retiree "$principale" && retiree "$ordo"; }
# A state that must hold, and still hold a second later (a late hide).
tient() { attend 30 "$@" && sleep 1 && "$@"; }

clique() {
    [ -n "$1" ] || return 1
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    sleep 0.3
}
# The windows' own places of their buttons, in pixels of their client areas.
editer() { visible "$principale" && clique "$principale" 452 280; }
accueil() { visible "$ordo" && clique "$ordo" 585 43; }
# The states the checks start from, reached whatever the previous check left.
vers_principale() {
    accueil
    attend 30 principale_montree
}
vers_ordo() {
    visible "$ordo" || { vers_principale && editer; }
    attend 30 ordo_agrandie
}
icone_clic() {
    local i
    i=$(icone) || return 1
    clique "$i" 11 11 "$1"
}
# CAPTURES=FOLDER: the screen at the main states of the first start.
vue() {
    [ -n "${CAPTURES:-}" ] && [ "$n" = 1 ] && mkdir -p "$CAPTURES" && import -window root "$CAPTURES/$1.png"
    return 0
}

# --- one start ---

jusqu_a_principale() { # jusqu_a_principale FOLDER: the program started there, up to its main window
    demarre "$1"
    principale=$(attend_principale)
}
trouve_ordo() {
    local w
    for w in $(titrees); do
        [ "$w" != "$principale" ] && visible "$w" && ordo=$w && return 0
    done
    return 1
}

certificat() {
    clique "$ordo" 405 43 # "Certificats"
    attend 30 xdotool getactivewindow >/dev/null || return 1
    sleep 0.5
    xdotool type --delay 30 dur # the patient list's search
    sleep 0.3
    local patients
    patients=$(xdotool getactivewindow)
    clique "$patients" 227 289 # "OK"
    sleep 1
    local editeur
    editeur=$(xdotool getactivewindow)
    [ "$editeur" != "$patients" ] || return 1
    clique "$editeur" 585 250
    xdotool type --delay 10 "Je certifie avoir examine ce patient."
    clique "$editeur" 210 492 # "Ecrire"
    attend 30 ordo_actif
}
ordo_actif() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(printf '%d' "$ordo")" ]; }

# The checks, each counted over the starts.
verifications=(accueil certificat icone-montree icone-cachee icone-deux-cachees icone-certificat)
declare -A libelles=(
    [accueil]='"Editer Ordonnances", one second, "Accueil": main window mapped and normal'
    [icone-montree]='main window shown: the left click shows the prescription window maximised'
    [icone-cachee]='main window hidden: the right click shows the tray menu'
    [icone-deux-cachees]='both hidden by the tray menu'"'"'s "Minimiser": the left click shows it maximised'
    [certificat]='a written certificate, "Accueil": main window mapped and normal'
    [icone-certificat]='then hidden again, the tray menu'"'"'s "Accueil", and the left click'
)
declare -A reussis
for c in "${verifications[@]}"; do reussis[$c]=0; done
echecs=()
note() { # note CHECK START RESULT
    if [ "$3" = 0 ]; then
        reussis[$1]=$((reussis[$1] + 1))
    else
        echecs+=("start $2: $1")
        capture "echec-$2-$1"
    fi
    [ "${TRACE:-0}" = 1 ] && echo "$(date +%T.%N | cut -c1-12) start $2: $1 $([ "$3" = 0 ] && echo ok || echo FAILED)"
    return "$3"
}

for n in $(seq "$demarrages"); do
    d=$travail/demarrage-$n
    prepare "$d"
    if ! jusqu_a_principale "$d"; then
        echecs+=("start $n: no main window")
        capture "echec-$n-demarrage"
        arrete
        continue
    fi
    sleep 0.5

    # "Editer Ordonnances", one second, "Accueil".
    ordo=
    editer
    attend 30 trouve_ordo
    sleep 1
    accueil
    tient principale_montree
    note accueil "$n" $?
    vue 1-accueil

    # A written certificate, "Accueil".
    vers_ordo && certificat && vue 4-certificat && accueil && tient principale_montree
    note certificat "$n" $?

    # The icon in each state: the main window shown; hidden behind the
    # prescription window; both hidden by the tray menu's "Minimiser".
    vers_principale && icone_clic 1 && tient ordo_agrandie
    note icone-montree "$n" $?
    vue 2-clic-gauche
    vers_principale && editer && attend 30 ordo_agrandie && icone_clic 3 && attend 20 surgie
    note icone-cachee "$n" $?
    vue 3-clic-droit
    surgie >/dev/null && xdotool key Down Down Return
    tient deux_cachees && icone_clic 1 && tient ordo_agrandie
    note icone-deux-cachees "$n" $?

    # Then, the main window hidden again behind the certificate, the tray
    # menu's "Accueil", and the left click.
    vers_principale && editer && attend 30 ordo_agrandie &&
        icone_clic 3 && attend 20 surgie && xdotool key Down Down Down Return && tient principale_montree &&
        icone_clic 1 && tient ordo_agrandie
    note icone-certificat "$n" $?
    arrete
done

# --- no notification area: the page menu's "Minimiser" ---

kill "$zone" 2>/dev/null
wait "$zone" 2>/dev/null
sleep 0.5
sans_zone=1
d=$travail/sans-zone
prepare "$d"
if jusqu_a_principale "$d"; then
    sleep 0.5
    editer
    ordo=
    attend 30 trouve_ordo && sleep 0.5 &&
        clique "$ordo" 640 500 3 && attend 20 surgie && xdotool key Down Down Down && capture menu-page &&
        xdotool key Return && tient ordo_agrandie && ordo_actif && accueil && tient principale_montree
    sans_zone=$?
    [ $sans_zone = 0 ] || capture echec-sans-zone
    arrete
fi
[ $sans_zone = 0 ] || echecs+=("no notification area: Minimiser")

echo "starts: $demarrages"
for c in "${verifications[@]}"; do
    printf '%2d/%d  %s\n' "${reussis[$c]}" "$demarrages" "${libelles[$c]}"
done
echo "no notification area, the page menu's \"Minimiser\" leaves the prescription window maximised: $([ $sans_zone = 0 ] && echo ok || echo FAILED)"
for e in "${echecs[@]}"; do echo "FAILED: $e"; done
[ ${#echecs[@]} = 0 ]
