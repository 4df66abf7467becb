#!/usr/bin/env bash
# The program's borderless windows under a real window manager: the built
# program on a virtual screen (Xvfb) with openbox and a notification area
# (trayer), driven with xdotool, its windows read with xwininfo and import.
#
#   fenetres-bureau.sh [PROGRAM_FOLDER]      (default: build/Ordonnance)
#
# 1. The window manager frames the borderless start dialog while the program
#    reads where it stands, in an order that varies from run to run: each of
#    DEMARRAGES fresh starts (8 by default), from its own copy of the program
#    folder and a data folder holding one doctor, opens the base list, then
#    the doctor list, of the start dialog; each list must drop from its box
#    (its left edge on the box's, starting just below it, or ending just
#    above it when the screen has no room below), neither over the box nor
#    where the dialog's corner would be at the screen's corner.
# 2. One start with the doctor's drug base "Vidal TVS": "Editer Ordonnances"
#    shows the drug base's start window, whose steps wait a second each; the
#    window must be drawn a second after it appears, and its bar must move.
#
# ECRAN=:N uses that display; otherwise Xvfb picks a free one. Exits 77
# (skipped) when a tool is missing, 1 when a check fails. Every process it
# starts is ended on the way out; its folders are removed (GARDE=1 keeps
# them, with a screenshot of each failure). TRACE=1 prints each check.
set -uo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
construit=$(cd "${1:-$racine/build/Ordonnance}" && pwd) || exit 1
demarrages=${DEMARRAGES:-8}

# shellcheck source=../support/bureau.sh
. "$racine/tests/support/bureau.sh"
verifie_outils Xvfb openbox trayer xdotool xwininfo xdpyinfo import convert
[ -x "$construit/Ordonnance" ] || { echo "no program in $construit" >&2; exit 1; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/fenetres-bureau.XXXXXX")
trap nettoie EXIT
trap 'exit 2' INT TERM

# --- the screen, the window manager, the notification area ---

demarre_bureau zone || exit 1

# --- the program's folders: one doctor, a fresh copy per start ---

modele_programme

# --- looking at windows ---

# mesurant WIDTHxHEIGHT: the program's mapped window of that size.
mesurant() {
    local w
    for w in $(xwininfo -root -tree 2>/dev/null |
        sed -n "s/^ *\(0x[0-9a-f]*\) \"Kelvora\": (\"Ordonnance\" \"Kelvora\")  $1+.*/\1/p"); do
        visible "$w" && { echo "$w"; return 0; }
    done
    return 1
}
# The start dialog.
dialogue() { mesurant 480x290; }
# place WINDOW: "X Y WIDTH HEIGHT" on the screen.
place() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# ouvre_liste DIALOG NAME X Y W H: the list of the box at X,Y (W by H) of the
# dialog, opened with a click, must drop from it; closed again with Escape.
ouvre_liste() {
    local dlg=$1 nom=$2 bx=$3 by=$4 bw=$5 bh=$6
    local dx dy _ lx ly lw lh l
    read -r dx dy _ _ < <(place "$dlg")
    xdotool mousemove --window "$dlg" $((bx + bw / 2)) $((by + bh / 2)) click 1
    if ! attend 30 surgie; then
        echo "$nom: no list opened"
        return 1
    fi
    l=$(surgie)
    read -r lx ly lw lh < <(place "$l")
    xdotool key Escape
    attend 20 eval '! surgie'
    local cx=$((dx + bx)) cy=$((dy + by))
    [ "${TRACE:-0}" = 1 ] && echo "$nom: box at $cx,$cy, list at $lx,$ly ${lw}x$lh"
    # Its left edge on the box's; its top on the box's bottom edge or just
    # below it, else, with no room below, its bottom just above the box.
    local dessous=0 dessus=0 ecran_h
    ecran_h=$(xdpyinfo | sed -n 's/.*dimensions: *[0-9]*x\([0-9]*\) pixels.*/\1/p')
    ((ly >= cy + bh - 2 && ly <= cy + bh + 2)) && dessous=1
    ((ly + lh >= cy - 2 && ly + lh <= cy + 2 && ecran_h - (cy + bh) < lh)) && dessus=1
    if ((lx < cx - 2 || lx > cx + 2 || (dessous == 0 && dessus == 0))); then
        echo "$nom: box at $cx,$cy, list at $lx,$ly ${lw}x$lh"
        return 1
    fi
}

echecs=()
ouvertes=0
for n in $(seq "$demarrages"); do
    d=$travail/demarrage-$n
    prepare "$d"
    demarre "$d"
    # The first-use notice, answered with Return, then the start dialog.
    for _ in $(seq 60); do
        dialogue >/dev/null && break
        xdotool getactivewindow >/dev/null 2>&1 && ! dialogue >/dev/null && xdotool key Return
        sleep 0.5
    done
    if ! dialogue >/dev/null; then
        echecs+=("start $n: no start dialog")
        capture "echec-$n-demarrage"
        arrete
        continue
    fi
    dlg=$(dialogue)
    sleep 0.5
    for boite in "CboBase 40 54 400 24" "CboMed 110 134 260 24"; do
        read -r nom bx by bw bh <<<"$boite"
        if ! sortie=$(ouvre_liste "$dlg" "$nom" "$bx" "$by" "$bw" "$bh"); then
            echecs+=("start $n: $sortie")
            capture "echec-$n-$nom"
        else
            ouvertes=$((ouvertes + 1))
            [ -n "$sortie" ] && echo "start $n: $sortie"
        fi
    done
    arrete
done

# --- the drug base's start window ---

# The start window.
demarrage_base() { mesurant 516x100; }
# vue WINDOW FILE: the screen where the window stands, as the doctor sees it.
vue() {
    local x y w h
    read -r x y w h < <(place "$1")
    import -window root -crop "${w}x$h+$x+$y" +repage "$2" 2>/dev/null
}
# Its background's colour at one point; how much of its bar is filled.
fond() { convert "$1" -crop 1x1+400+10 +repage -depth 8 txt:- | sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n1; }
barre() {
    convert "$1" -crop 516x1+0+76 +repage -depth 8 txt:- |
        sed -n 's/.*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \3/p' | awk '$2 > $1 + 60 {n++} END {print n + 0}'
}

base_vidal=1
d=$travail/vidal
prepare "$d" TVS
demarre "$d"
if m=$(attend_principale); then
    sleep 0.5
    xdotool mousemove --window "$m" 452 280 click 1 # "Editer Ordonnances"
    if attend 100 demarrage_base; then
        w=$(demarrage_base)
        sleep 1
        vue "$w" "$travail/vidal-1.png"
        sleep 2
        vue "$w" "$travail/vidal-2.png"
        f1=$(fond "$travail/vidal-1.png")
        b1=$(barre "$travail/vidal-1.png")
        b2=$(barre "$travail/vidal-2.png")
        [ "${TRACE:-0}" = 1 ] && echo "drug base start window: background $f1, bar $b1 then $b2 pixels"
        if [ "${f1^^}" = "#E8F1FB" ] && ((b2 > b1)); then
            base_vidal=0
        else
            echecs+=("drug base start window: background $f1 (#E8F1FB drawn), bar $b1 then $b2 pixels")
        fi
    else
        echecs+=("drug base start window: not shown")
    fi
else
    echecs+=("drug base start: no main window")
fi
[ $base_vidal = 0 ] || capture echec-vidal
arrete

echo "starts: $demarrages, lists dropped from their box: $ouvertes/$((2 * demarrages))"
echo "drug base start window drawn through its steps: $([ $base_vidal = 0 ] && echo ok || echo FAILED)"
for e in "${echecs[@]}"; do echo "FAILED: $e"; done
[ ${#echecs[@]} = 0 ]
