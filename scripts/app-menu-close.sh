#!/usr/bin/env bash
# Starts the application on a virtual X server with a fresh home folder, opens
# the keyboard from the top bar and its channel menu from the channel label,
# whose menu reaches over the window's right wooden side, and chooses channel
# 5 there. With no further input (the pointer stays where it clicked), the
# wooden side must show again within five seconds what it showed before the
# menu opened. Then it quits through the window's quit button. Exits non-zero
# when any step fails.
# Usage: scripts/app-menu-close.sh <application>
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")

run_on_xvfb "$app"

start_past_splash "$app"
eval "$(xdotool getwindowgeometry --shell "$wid")"

# The window's right wooden side, from the channel label down to the
# keyboard's foot, as the screen shows it, in the file $1.
side() {
    xwd -silent -root | convert xwd:- -crop "16x380+$((X + WIDTH - 16))+$((Y + 310))" +repage "$1"
}

click_answered 614 34 # KEYS in the top bar
side "$work/before.png"
click_answered 935 307 # the keyboard's channel label
side "$work/menu.png"
if [ "$(compare -metric AE -fuzz 10% "$work/before.png" "$work/menu.png" null: 2>&1 | awk '{ printf "%d", $1 }')" -lt 500 ]; then
    echo "the channel menu does not reach over the wooden side" >&2
    exit 1
fi
click 954 426 # "Channel 5"
shown=""
for _ in $(seq 50); do
    side "$work/after.png"
    if [ "$(compare -metric AE -fuzz 10% "$work/before.png" "$work/after.png" null: 2>&1 | awk '{ printf "%d", $1 }')" -lt 20 ]; then
        shown=1
        break
    fi
    sleep 0.1
done
if [ -z "$shown" ]; then
    echo "five seconds after the choice the menu still shows over the wooden side" >&2
    exit 1
fi
echo "the menu went whole at the choice"

quit_through_window_button
