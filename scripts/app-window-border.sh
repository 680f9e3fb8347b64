#!/usr/bin/env bash
# Starts the application on a virtual X server in the home folder given and,
# once the splash has given way:
# - drag: moves the window to x 300, y 100 and drags its left border 200
#   pixels to the left in one fast movement of the pointer; the edge must
#   follow the pointer (the window's left edge 200 pixels further left, the
#   window 200 pixels wider);
# - idle: changes nothing;
# then quits through the window's quit button. Exits with the program's
# status, non-zero when a step fails.
# Usage: scripts/app-window-border.sh <application> <home folder> <drag|idle>
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
home=$(readlink -f "$2")
case=$3

run_on_xvfb "$app" "$home" "$case"

start_past_splash "$app" "$home"

# Waits until the window's place and size stay the same for a moment, at
# most ten seconds; X, Y, WIDTH and HEIGHT then hold them.
window_settled() {
    local previous="" current
    for _ in $(seq 50); do
        current=$(xdotool getwindowgeometry --shell "$wid")
        [ "$current" = "$previous" ] && break
        previous=$current
        sleep 0.2
    done
    eval "$current"
}

case $case in
drag)
    xdotool windowmove --sync "$wid" 300 100
    window_settled
    left=$X width=$WIDTH
    # The pointer on the border, pressed, then moved 200 pixels left in 40
    # steps sent at once, faster than the window follows.
    y=$((Y + 400))
    xdotool mousemove "$((left + 1))" "$y"
    sleep 0.3
    xdotool mousedown 1
    moves=()
    for i in $(seq 40); do moves+=(mousemove "$((left + 1 - 5 * i))" "$y"); done
    xdotool "${moves[@]}"
    window_settled
    xdotool mouseup 1
    window_settled
    if [ "$X" != $((left - 200)) ] || [ "$WIDTH" != $((width + 200)) ]; then
        echo "the pointer moved the left border 200 pixels; the window went from x $left, width $width" \
            "to x $X, width $WIDTH" >&2
        exit 1
    fi
    ;;
idle) ;;
*)
    echo "no such case: $case" >&2
    exit 2
    ;;
esac

quit_through_window_button
