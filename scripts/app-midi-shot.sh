#!/usr/bin/env bash
# Starts the application on a virtual X server in the home folder given (a
# fresh one finds the simulator through the port scan), lets the splash and
# the scan pass, then opens the MIDI setup panel from the top bar and
# photographs it, starts a bulk receive of the programs from the receive
# chooser and photographs its progress bar, and quits through the window's
# quit button. Exits non-zero when any step fails.
# Usage: scripts/app-midi-shot.sh <application> <home folder> [setup.png receive.png]
# The receive is written as receive-0.png to receive-5.png, taken in a row.
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
home=$(readlink -f "$2")
setup=${3:-}
receive=${4:-}
[ -n "$setup" ] && setup=$(readlink -f "$setup")
[ -n "$receive" ] && receive=$(readlink -f "$receive")

run_on_xvfb "$app" "$home" ${setup:+"$setup"} ${receive:+"$receive"}

pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

start_app "$app" "$home"
wait_for_window
# The splash goes after two seconds; the scan needs a few ticks more.
sleep 4

if [ -n "$setup" ]; then
    # The scan saves the pair it finds into the settings.
    wait_for_saved_ports "$home" 60
    wait_settled
    click 543 34 # MIDI in the top bar
    wait_settled
    photograph "$setup"
    click 480 359 # RECEIVE DATA
    wait_settled
    click 190 169 # Programs
    wait_settled
    click 734 418 # START of the transfer dialog
    # The receive is short: a few pictures in a row, the caller keeps one.
    for n in 0 1 2 3 4 5; do
        xwd -silent -id "$wid" >"$receive.$n.xwd"
    done
    for n in 0 1 2 3 4 5; do
        convert "xwd:$receive.$n.xwd" "${receive%.png}-$n.png"
        rm "$receive.$n.xwd"
    done
    # Let the receive end before quitting.
    sleep 5
    click 710 319 # CLOSE of the chooser
    sleep 1
fi

quit_through_window_button
