# Sourced by the scripts that run the program's windows under a real window
# manager: the processes they start, the desktop they start them on, and the
# program's folders and windows there. The sourcing script sets `travail`,
# its own folder, before it starts anything, and `construit`, the built
# program's folder, before modele_programme.

# Every process started, ended by arrete_processus.
pids=()

# verifie_outils OUTIL...: exits 77 (skipped) when one of the tools is missing.
verifie_outils() {
    local outil
    for outil in "$@"; do
        if ! command -v "$outil" >/dev/null; then
            echo "missing: $outil" >&2
            exit 77
        fi
    done
}

# Ends the processes of `pids`, gently first.
arrete_processus() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    sleep 0.3
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

# On the way out: every process ended, `travail` removed (GARDE=1 keeps it).
nettoie() {
    arrete_processus
    if [ "${GARDE:-0}" = 1 ]; then
        echo "kept: $travail"
    else
        rm -rf "$travail"
    fi
}

# capture NAME: with GARDE=1, the screen saved as NAME.png in `travail`.
capture() {
    [ "${GARDE:-0}" = 1 ] && command -v import >/dev/null && import -window root "$travail/$1.png"
    return 0
}

# demarre_bureau [zone]: a virtual screen of 1280 x 900 (ECRAN=:N, else a
# free display, exported as DISPLAY), openbox on it, and with "zone" a
# notification area (trayer) at the top right, its process in `zone`.
demarre_bureau() {
    if [ -n "${ECRAN:-}" ]; then
        Xvfb "$ECRAN" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
        pids+=($!)
        export DISPLAY=$ECRAN
    else
        Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$travail/ecran" >/dev/null 2>&1 &
        pids+=($!)
        for _ in $(seq 100); do [ -s "$travail/ecran" ] && break; sleep 0.05; done
        export DISPLAY=:$(head -n1 "$travail/ecran")
    fi
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    xdpyinfo >/dev/null 2>&1 || { echo "no screen on $DISPLAY" >&2; return 1; }
    openbox >/dev/null 2>&1 &
    pids+=($!)
    if [ "${1:-}" = zone ]; then
        trayer --edge top --align right --widthtype pixel --width 120 --height 24 --transparent false \
            >/dev/null 2>&1 &
        zone=$!
        pids+=($zone)
    fi
    sleep 0.5
}

# --- the program's folders: one doctor, a fresh copy per start ---

# modele_programme: the program folder `modele`/prog (in `travail`) that
# every start copies, and its empty home.
modele_programme() {
    modele=$travail/modele
    mkdir -p "$modele/prog" "$modele/home"
    local f n
    for f in "$construit"/*; do
        n=$(basename "$f")
        case $n in
            # The program moves or rewrites these: its own copies.
            Ordonnance) ln "$f" "$modele/prog/$n" 2>/dev/null || cp "$f" "$modele/prog/$n" ;;
            Medoc.mdb | Ordo.mdb | BasesInstal | CheminData.cfg | CheminBase.cfg) ;;
            *) ln -s "$f" "$modele/prog/$n" ;;
        esac
    done
    cp "$construit/Ordo.mdb" "$construit/Medoc.mdb" "$modele/prog/"
    cp -r "$construit/BasesInstal" "$modele/prog/"
}

prepare() { # prepare FOLDER [BASE]: the program folder FOLDER/prog and its data folder
    local d=$1
    mkdir -p "$d"
    cp -a "$modele/prog" "$modele/home" "$d/"
    local donnees=$d/home/DataVeldrin/DataKelvora
    mkdir -p "$donnees/DR ESSAI PAUL/Logo"
    # The doctor's drug base: "TVS" for "Vidal TVS".
    [ -n "${2:-}" ] && printf '"%s",0,2\r\n' "$2" >"$donnees/DR ESSAI PAUL/Base.cfg"
    cp "$construit/BasesInstal/Ordo.mdb" "$donnees/DR ESSAI PAUL/Ordo.mdb"
    printf ' 1 \r\nDR ESSAI PAUL-1\r\n' >"$donnees/Medecin.ini"
    printf '"%s"\r\n' "$donnees" >"$d/prog/CheminData.cfg"
    printf '0,"",1\r\n' >"$d/prog/CheminBase.cfg"
}

# --- one start ---

demarre() { # demarre FOLDER: the program started there, its process in `programme`
    local d=$1
    mkdir -m 700 -p "$d/run"
    (cd "$d/prog" && exec env -u DBUS_SESSION_BUS_ADDRESS HOME="$d/home" XDG_RUNTIME_DIR="$d/run" \
        QT_QPA_PLATFORM=xcb ./Ordonnance >"$d/sortie.txt" 2>&1) &
    programme=$!
    pids+=($programme)
}
arrete() {
    kill "$programme" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$programme" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$programme" 2>/dev/null
    wait "$programme" 2>/dev/null
}

# --- looking at windows ---

# (An empty window would make xwininfo and xprop wait for a click.)
visible() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# The program's windows titled "   Kelvora" (the main and the prescription window).
titrees() { xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "   Kelvora": .*/\1/p'; }
# The main window: the first of them on the screen.
principale() {
    local w
    for w in $(titrees); do
        visible "$w" && { echo "$w"; return 0; }
    done
    return 1
}
# attend_principale: the first-use notice and the start dialog answered with
# Return, up to the main window, whose id it prints.
attend_principale() {
    for _ in $(seq 60); do
        principale && return 0
        xdotool getactivewindow >/dev/null 2>&1 && xdotool key Return
        sleep 0.5
    done
    principale
}
# A pop-up of the program on the screen (a menu, a box's list): a mapped
# window of its own that the window manager does not frame.
surgie() {
    local w
    for w in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*("Ordonnance" .*/\1/p'); do
        visible "$w" && xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
    done
    return 1
}
# attend TENTHS CHECK...: true once CHECK holds, polled every tenth of a second.
attend() {
    local n=$1
    shift
    for _ in $(seq "$n"); do
        "$@" >/dev/null && return 0
        sleep 0.1
    done
    "$@" >/dev/null
}
