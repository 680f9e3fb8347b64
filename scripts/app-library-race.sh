#!/usr/bin/env bash
# Starts the application on a virtual X server in the home folder given,
# opens the arrangement library and gives it one of the user's fast double
# actions: a click that opens a file chooser or closes the library, and a
# second click a few milliseconds behind it that closes, reopens or loads;
# then Escape, as the user would to a chooser still open, and the quit
# button. Exits with the program's status: non-zero when it stopped on the
# way (a sanitizer report, a crash), when a step shows nothing new or when
# the program does not end.
# Usage: scripts/app-library-race.sh <application> <home folder> <case>
# The cases: load-then-library, load-then-cancel, cancel-then-load,
# save-then-library, save-then-done, clear-yes-then-library,
# load-yes-then-library.
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
home=$(readlink -f "$2")
case=$3

run_on_xvfb "$app" "$home" "$case"

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_app "$app" "$home"
wait_for_window
wait_painted
eval "$(xdotool getwindowgeometry --shell "$wid")"
photograph "$work/splash.png"
wait_changed_from "$work/splash.png"

library=(c 42 36)
load=(l 70 39)      # LOAD of the library
save=(l 180 39)     # SAVE of the library
clear=(l 290 39)    # CLEAR ALL of the library
add=(l 954 461)     # ADD CURRENT of the library
ok=(l 452 133)      # OK of the library's name box
yes=(l 392 133)     # YES of the library's "Save changes?"
done_=(l 954 661)   # DONE of the library
cancel=(l 954 621)  # CANCEL of the library

step "${library[@]}"
case $case in
load-then-library) step "${load[@]}" "${library[@]}" ;;
load-then-cancel) step "${load[@]}" "${cancel[@]}" ;;
cancel-then-load) step "${cancel[@]}" "${load[@]}" ;;
save-then-library) step "${add[@]}" && step "${ok[@]}" && step "${save[@]}" "${library[@]}" ;;
save-then-done) step "${add[@]}" && step "${ok[@]}" && step "${save[@]}" "${done_[@]}" ;;
clear-yes-then-library) step "${add[@]}" && step "${ok[@]}" && step "${clear[@]}" && step "${yes[@]}" "${library[@]}" ;;
load-yes-then-library) step "${add[@]}" && step "${ok[@]}" && step "${load[@]}" && step "${yes[@]}" "${library[@]}" ;;
*)
    echo "no such case: $case" >&2
    exit 2
    ;;
esac
xdotool key Escape
wait_settled

quit_through_window_button
