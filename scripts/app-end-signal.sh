#!/usr/bin/env bash
# Starts the application on a virtual X server in the home folder given and
# ends its session with a signal (TERM or HUP, as a logout, a shutdown or a
# closed terminal sends), while the quit has work waiting: a program stored
# into the simulator while the disk took no write (the program's file size
# limit held at nothing, then lifted), the program the write chose on
# channel 1, which the arrangement file keeps at the quit, an arrangement
# added in the library and kept in no file, and the settings file, which
# cannot be written (a folder stands in its place). Exits with the program's
# status: non-zero when it stopped on the way or was ended by the signal
# itself, or when it does not end.
# Usage: scripts/app-end-signal.sh <application> <home folder> <TERM|HUP>
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
home=$(readlink -m "$2")
signal=$3

run_on_xvfb "$app" "$home" "$signal"

# A write past the limit fails rather than ending the program.
trap '' XFSZ
start_past_splash "$app" "$home"

eval "$(xdotool getwindowgeometry --shell "$wid")"

prlimit --pid "$pid" --fsize=0:unlimited
step c 454 334 # EDIT of the program browser
step c 670 88  # the editor's write dialog
photograph "$work/dialog.png"
step k Return # WRITE into the number offered
# The user goes on once the dialog has given way: what it stored is shown.
wait_splash_gone "$work/dialog.png" 60
prlimit --pid "$pid" --fsize=unlimited:unlimited

settings=$(find "$home" -name ruravarozuvov.dat | head -1)
rm -f "$settings"
mkdir "$settings"

step c 42 36   # the library
step l 954 437 # ADD CURRENT
step l 452 133 # OK of the name box

kill -"$signal" "$pid"
if ! wait_ended "$pid" 90; then
    echo "the program did not end at SIG$signal" >&2
    exit 1
fi
status=0
wait "$pid" || status=$?
pid=""
echo "ended with status $status"
exit "$status"
