#!/usr/bin/env bash
# Starts the application on a virtual X server in the home folder given,
# opens one of its dialogs, questions, choosers or menus with the pointer and
# the keys, and quits through the window's quit button while it is open; or
# gives the arrangement library one of the user's fast double actions (a click
# that opens a file chooser or closes the library, and a second click a few
# milliseconds behind it that closes, reopens or loads), then Escape, as the
# user would to a chooser still open, Escape to a library still open (and
# Return to its "Save changes?" over the arrangement added), and the quit
# button. Exits with the program's status: non-zero
# when it stopped on the way (a sanitizer report, a crash), when a step shows
# nothing new or when the program does not end.
# Usage: scripts/app-quit-under.sh <application> <home folder> <case>
# The windows: splash, about, midi-setup, port-menu, receive-chooser,
# transfer-dialog, keyboard-channel-menu, write-dialog, layer-copy-menu,
# library, library-question, library-load-chooser, library-save-chooser,
# library-new-folder (the save chooser's own New Folder question),
# library-overwrite-question. The double actions:
# load-then-library, load-then-cancel, cancel-then-load, save-then-library,
# save-then-done, clear-yes-then-library, load-yes-then-library.
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
home=$(readlink -f "$2")
case=$3

run_on_xvfb "$app" "$home" "$case"

start_app_with_scratch "$app" "$home"
wait_for_window
wait_painted
eval "$(xdotool getwindowgeometry --shell "$wid")"
if [ "$case" = splash ]; then
    wait_footer_shown
    quit_through_window_button
fi
photograph "$work/splash.png"
wait_splash_gone "$work/splash.png"

# The top bar's buttons and the places the steps click.
midi=(c 543 34)
keys=(c 614 34)
about=(c 685 34)
library=(c 42 36)
edit=(c 454 334)   # EDIT of the program browser
add=(l 954 437)    # ADD CURRENT of the library
ok=(l 452 133)     # OK of the library's name box
yes=(l 392 133)    # YES of the library's "Save changes?"
save=(l 180 39)    # SAVE of the library
load=(l 70 39)     # LOAD of the library
clear=(l 290 39)   # CLEAR ALL of the library
done_=(l 954 637)  # DONE of the library
cancel=(l 954 597) # CANCEL of the library
new_folder=(l 278 566) # New Folder of the save chooser
case $case in
about) step "${about[@]}" ;;
midi-setup) step "${midi[@]}" ;;
port-menu) step "${midi[@]}" && step c 170 192 ;;
receive-chooser) step "${midi[@]}" && step c 480 359 ;;
transfer-dialog) step "${midi[@]}" && step c 480 359 && step c 190 169 ;;
keyboard-channel-menu) step "${keys[@]}" && step c 936 308 ;;
write-dialog) step "${edit[@]}" && step c 670 88 ;;
layer-copy-menu) step "${edit[@]}" && step c 785 88 ;;
library) step "${library[@]}" ;;
library-question) step "${library[@]}" && step "${add[@]}" ;;
library-load-chooser) step "${library[@]}" && step "${load[@]}" ;;
library-save-chooser) step "${library[@]}" && step "${add[@]}" && step "${ok[@]}" && step "${save[@]}" ;;
library-new-folder)
    step "${library[@]}" && step "${add[@]}" && step "${ok[@]}" && step "${save[@]}" && step "${new_folder[@]}"
    ;;
library-overwrite-question)
    step "${library[@]}" && step "${add[@]}" && step "${ok[@]}"
    # Saved once under the name the chooser offers; then that file, picked in
    # the chooser's list, is to be saved again.
    step "${save[@]}" && step k Return && step "${save[@]}" && step l 318 194 && step k Return
    ;;
load-then-library) step "${library[@]}" && step "${load[@]}" "${library[@]}" ;;
load-then-cancel) step "${library[@]}" && step "${load[@]}" "${cancel[@]}" ;;
cancel-then-load) step "${library[@]}" && step "${cancel[@]}" "${load[@]}" ;;
save-then-library | save-then-done | clear-yes-then-library | load-yes-then-library)
    step "${library[@]}" && step "${add[@]}" && step "${ok[@]}"
    case $case in
    save-then-library) step "${save[@]}" "${library[@]}" ;;
    save-then-done) step "${save[@]}" "${done_[@]}" ;;
    clear-yes-then-library) step "${clear[@]}" && step "${yes[@]}" "${library[@]}" ;;
    load-yes-then-library) step "${load[@]}" && step "${yes[@]}" "${library[@]}" ;;
    esac
    ;;
*)
    echo "no such case: $case" >&2
    exit 2
    ;;
esac
case $case in
*-then-*)
    xdotool key Escape
    wait_settled
    # A library still open closes at Escape; one holding the arrangement
    # added, kept in no file, asks "Save changes?" first, which the user
    # answers with Return (YES), as Return to a library (its second window)
    # is DONE.
    xdotool key Escape
    wait_settled
    if [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ]; then
        xdotool key Return
        wait_settled
    fi
    ;;
esac

quit_through_window_button
