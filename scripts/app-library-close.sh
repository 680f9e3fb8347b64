#!/usr/bin/env bash
# Starts the application on a virtual X server with a fresh home folder and
# opens the arrangement library from the top bar three times, closing it with
# DONE, with CANCEL, and with DONE after adding the current arrangement and
# applying it. After each closing click, with no further input (the pointer
# stays where it clicked), the window must show again what it showed before
# the library opened, within five seconds. Then it quits through the window's
# quit button. Exits non-zero when any step fails.
# Usage: scripts/app-library-close.sh <application>
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")

run_on_xvfb "$app"

start_past_splash "$app"
photograph "$work/main.png"
eval "$(xdotool getwindowgeometry --shell "$wid")"

# A click at a point of the library panel (screen_point).
library_click() {
    # shellcheck disable=SC2046
    xdotool mousemove $(screen_point l "$1" "$2") click 1
}

# Whether the window below its top bar shows what it showed in the picture
# $1, give or take a few pixels.
shows() {
    local differing
    photograph "$work/now.png"
    convert "$1" -crop 1016x700+4+64 +repage "$work/then-part.png"
    convert "$work/now.png" -crop 1016x700+4+64 +repage "$work/now-part.png"
    differing=$(compare -metric AE -fuzz 10% "$work/then-part.png" "$work/now-part.png" null: 2>&1 |
        awk '{ printf "%d", $1 }')
    [ "$differing" -lt 500 ]
}

# Closes the library after the round's clicks: DONE, CANCEL, or ADD CURRENT,
# the question box's OK, the list's first row, APPLY and DONE (the buttons
# at their places in the panel of 1024 by 704 pixels).
close_library() {
    case $1 in
    with-cancel) library_click 954 597 ;;
    after-apply)
        library_click 954 437
        sleep 1
        library_click 452 133
        sleep 1
        library_click 120 73
        sleep 1
        library_click 834 637
        wait_settled
        library_click 954 637
        ;;
    *) library_click 954 637 ;;
    esac
}

for round in with-done with-cancel after-apply; do
    click_answered 42 36 # the library button
    if shows "$work/main.png"; then
        echo "$round: the library window did not open" >&2
        exit 1
    fi
    close_library "$round"
    shown=""
    for _ in $(seq 50); do
        if shows "$work/main.png"; then
            shown=1
            break
        fi
        sleep 0.1
    done
    if [ -z "$shown" ]; then
        echo "$round: five seconds after the click the window still shows the library" >&2
        exit 1
    fi
    echo "$round: the library closed at the first click"
done

quit_through_window_button
