#!/usr/bin/env bash
# Starts the application on a virtual X server with a fresh home folder, checks
# that its window stands at x 100, y 0 with 1024 by 768 pixels, photographs the
# start splash and the frame after it, and quits through the window's own quit
# button. Exits non-zero when any step fails.
# Usage: scripts/app-shot.sh <application> [picture.png [browser.png [editor.png [panel.png]]]]
# With browser.png, before quitting it lists the FACTORY bank in the program
# browser, chooses the seventh program there and photographs the window whole;
# with panel.png it then presses PARAMETERS, photographs that program's channel
# panel and clicks the panel's display, which uncovers the browser again; with
# editor.png it then opens the program's editor with EDIT and photographs it.
# With CQS_APP_HOME set, that empty folder is the home folder and is kept, so
# the caller can look at the files the program wrote on its way out.
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
out=${2:-}
browser=${3:-}
editor=${4:-}
panel=${5:-}
[ -n "$out" ] && out=$(readlink -f "$out")
[ -n "$browser" ] && browser=$(readlink -f "$browser")
[ -n "$editor" ] && editor=$(readlink -f "$editor")
[ -n "$panel" ] && panel=$(readlink -f "$panel")

run_on_xvfb "$app" ${out:+"$out"} ${browser:+"$browser"} ${editor:+"$editor"} ${panel:+"$panel"}

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_app "$app" "${CQS_APP_HOME:-"$work/home"}"
wait_for_window
wait_painted
photograph "$work/splash.png"

eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
if [ "$X" != 100 ] || [ "$Y" != 0 ] || [ "$WIDTH" != 1024 ] || [ "$HEIGHT" != 768 ]; then
    echo "window should stand at 100,0 with 1024x768" >&2
    exit 1
fi

# The splash goes after two seconds and gives way to Program mode.
wait_splash_gone "$work/splash.png"
photograph "$work/frame.png"

if [ -n "$out" ]; then
    convert "$work/splash.png" "$work/frame.png" -resize 50% +append "$out"
fi

if [ -n "$browser" ]; then
    # The browser lies at (16, 126) under the mixer strip; its FACTORY button
    # at (304, 76), the list's rows of 34 pixels from (40, 24).
    click_answered $((16 + 304 + 30)) $((126 + 76 + 17))
    click_answered $((16 + 40 + 100)) $((126 + 24 + 6 * 34 + 17))
    photograph "$browser"
fi

if [ -n "$panel" ]; then
    # PARAMETERS of the browser at (632, 190); the panel's display at (10, 10),
    # 280 by 150.
    click_answered $((16 + 632 + 50)) $((126 + 190 + 18))
    photograph "$panel"
    click_answered $((16 + 10 + 140)) $((126 + 10 + 75))
fi

if [ -n "$editor" ]; then
    # EDIT of the browser at (388, 190).
    click_answered $((16 + 388 + 50)) $((126 + 190 + 18))
    photograph "$editor"
fi

quit_through_window_button
