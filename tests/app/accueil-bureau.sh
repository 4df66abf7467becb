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

for outil in Xvfb openbox trayer xdotool xprop xwininfo xdpyinfo sqlite3; do
    if ! command -v "$outil" >/dev/null; then
        echo "missing: $outil" >&2
        exit 77
    fi
done
[ -x "$construit/Ordonnance" ] || { echo "no program in $construit" >&2; exit 1; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/accueil-bureau.XXXXXX")
# shellcheck source=../support/bureau.sh
. "$racine/tests/support/bureau.sh"
nettoie() {
    arrete_processus
    if [ "${GARDE:-0}" = 1 ]; then
        echo "kept: $travail"
    else
        rm -rf "$travail"
    fi
}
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

# Xvfb says on descriptor 3 which display it took, once it is ready.
# shellcheck disable=SC2086 # no display given: Xvfb picks a free one
Xvfb ${ECRAN:-} -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$travail/ecran" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$travail/ecran" ] && break; sleep 0.05; done
[ -s "$travail/ecran" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$travail/ecran")
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { echo "no screen on $DISPLAY" >&2; exit 1; }
openbox >/dev/null 2>&1 &
pids+=($!)
lance_zone() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 --transparent false \
        >/dev/null 2>&1 &
    zone=$!
    pids+=($zone)
}
lance_zone
sleep 0.5

# --- the program's folders: one doctor, one patient, a fresh copy per start ---

modele=$travail/modele
mkdir -p "$modele/prog" "$modele/home"
for f in "$construit"/*; do
    n=$(basename "$f")
    case $n in
        # The program moves or rewrites these: its own copies.
        Ordonnance) ln "$f" "$modele/prog/$n" 2>/dev/null || cp "$f" "$modele/prog/$n" ;;
        Medoc.mdb | Ordo.mdb | BasesInstal | CheminData.cfg | CheminBase.cfg) ;;
        *) ln -s "$f" "$modele/prog/$n" ;;
    esac
done
cp "$construit/Ordo.mdb" "$modele/prog/"
cp -r "$construit/BasesInstal" "$modele/prog/"
cp "$construit/Medoc.mdb" "$modele/prog/"
sqlite3 "$modele/prog/Medoc.mdb" "insert into Patients (CivilitePatient, NomSeulPatient, NaissancePatient,
    PoidsPatient, AdressePatient) values ('M.', 'DURAND  Paul', '12/05/1970', '', '')"

prepare() { # prepare FOLDER: the program folder FOLDER/prog and its data folder
    local d=$1
    mkdir -p "$d"
    cp -a "$modele/prog" "$modele/home" "$d/"
    local donnees=$d/home/DataVeldrin/DataKelvora
    mkdir -p "$donnees/DR ESSAI PAUL/Logo"
    cp "$construit/BasesInstal/Ordo.mdb" "$donnees/DR ESSAI PAUL/Ordo.mdb"
    printf ' 1 \r\nDR ESSAI PAUL-1\r\n' >"$donnees/Medecin.ini"
    printf '"%s"\r\n' "$donnees" >"$d/prog/CheminData.cfg"
    printf '0,"",1\r\n' >"$d/prog/CheminBase.cfg"
}

# --- looking at windows ---

# (An empty window would make xwininfo and xprop wait for a click.)
visible() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
normale() { [ -n "$1" ] && xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
agrandie() {
    local etat
    [ -n "$1" ] || return 1
    etat=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    [[ $etat == *MAXIMIZED_VERT* && $etat == *MAXIMIZED_HORZ* ]]
}
# The program's windows titled "   Kelvora" (the main and the prescription window).
titrees() { xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "   Kelvora": .*/\1/p'; }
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
# A pop-up menu of the program on the screen.
menu() {
    local w
    for w in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*("Ordonnance" .*/\1/p'); do
        visible "$w" && xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}
# attend TENTHS CHECK...: true once CHECK holds, polled every tenth of a second.
attend() {
    local n=$1
    shift
    for _ in $(seq "$n"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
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
capture() {
    [ "${GARDE:-0}" = 1 ] && command -v import >/dev/null && import -window root "$travail/$1.png"
    return 0
}
# CAPTURES=FOLDER: the screen at the main states of the first start.
vue() {
    [ -n "${CAPTURES:-}" ] && [ "$n" = 1 ] && mkdir -p "$CAPTURES" && import -window root "$CAPTURES/$1.png"
    return 0
}

# --- one start ---

demarre() { # demarre FOLDER: the program started there, up to its main window
    local d=$1
    (cd "$d/prog" && exec env -u DBUS_SESSION_BUS_ADDRESS HOME="$d/home" XDG_RUNTIME_DIR="$d/run" \
        QT_QPA_PLATFORM=xcb ./Ordonnance >"$d/sortie.txt" 2>&1) &
    programme=$!
    pids+=($programme)
    mkdir -m 700 -p "$d/run"
    principale=
    # The first-run notice and the start dialog, answered with Return.
    for _ in $(seq 60); do
        for w in $(titrees); do
            if visible "$w"; then
                principale=$w
                break 2
            fi
        done
        if xdotool getactivewindow >/dev/null 2>&1; then
            xdotool key Return
        fi
        sleep 0.5
    done
    [ -n "$principale" ]
}
arrete() {
    kill "$programme" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$programme" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$programme" 2>/dev/null
    wait "$programme" 2>/dev/null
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
    if ! demarre "$d"; then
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
    vers_principale && editer && attend 30 ordo_agrandie && icone_clic 3 && attend 20 menu
    note icone-cachee "$n" $?
    vue 3-clic-droit
    menu && xdotool key Down Down Return
    tient deux_cachees && icone_clic 1 && tient ordo_agrandie
    note icone-deux-cachees "$n" $?

    # Then, the main window hidden again behind the certificate, the tray
    # menu's "Accueil", and the left click.
    vers_principale && editer && attend 30 ordo_agrandie &&
        icone_clic 3 && attend 20 menu && xdotool key Down Down Down Return && tient principale_montree &&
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
if demarre "$d"; then
    sleep 0.5
    editer
    ordo=
    attend 30 trouve_ordo && sleep 0.5 &&
        clique "$ordo" 640 500 3 && attend 20 menu && xdotool key Down Down Down && capture menu-page &&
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
