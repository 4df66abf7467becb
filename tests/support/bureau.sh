# Sourced by the scripts that run the program's windows under a real window
# manager: the processes they start, and the desktop they start them on.
# The sourcing script sets `travail`, its own folder, first.

# Every process started, ended by arrete_processus.
pids=()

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

# demarre_bureau [zone]: a virtual screen of 1280 x 900 (ECRAN=:N, else a
# free display, exported as DISPLAY), openbox on it, and with "zone" a
# notification area (trayer) at the top right.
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
        pids+=($!)
    fi
    sleep 0.5
}
