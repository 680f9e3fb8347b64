#!/usr/bin/env bash
# Starts the application on a virtual X server with a fresh home folder, checks
# that its window stands at x 100, y 0 with 1024 by 768 pixels, photographs the
# start splash and the frame after it, and quits through the window's own quit
# button. Exits non-zero when any step fails.
# Usage: scripts/app-shot.sh <application> [picture.png]
# With CQS_APP_HOME set, that empty folder is the home folder and is kept, so
# the caller can look at the files the program wrote on its way out.
set -euo pipefail

app=$(readlink -f "$1")
out=${2:-}
[ -n "$out" ] && out=$(readlink -f "$out")

if [ -z "${CQS_ON_XVFB:-}" ]; then
    CQS_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$app" ${out:+"$out"}
fi

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

HOME=${CQS_APP_HOME:-"$work/home"}
mkdir -p "$HOME"
export HOME
"$app" &
pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Velmoran Cadra QS" | head -1)
[ -n "$wid" ] || { echo "no window" >&2; exit 1; }
shot=$(date +%s%N)
xwd -silent -id "$wid" | convert xwd:- "$work/splash.png"

eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
if [ "$X" != 100 ] || [ "$Y" != 0 ] || [ "$WIDTH" != 1024 ] || [ "$HEIGHT" != 768 ]; then
    echo "window should stand at 100,0 with 1024x768" >&2
    exit 1
fi

# The splash goes after two seconds and gives way to Program mode.
elapsed=$((($(date +%s%N) - shot) / 1000000))
sleep "$(awk -v ms="$elapsed" 'BEGIN { s = (3000 - ms) / 1000; print (s > 0 ? s : 0) }')"
xwd -silent -id "$wid" | convert xwd:- "$work/frame.png"

if [ -n "$out" ]; then
    convert "$work/splash.png" "$work/frame.png" -resize 50% +append "$out"
fi

# The quit zone of the window buttons: the content lies inside the window's
# resizable border, the bar at x 16 of the content, the buttons at (2, 1).
border=4
xdotool mousemove --window "$wid" $((border + 16 + 2 + 8)) $((border + 1 + 10))
sleep 0.3
xdotool click 1

for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the quit button did not end the program" >&2
    exit 1
fi
wait "$pid"
status=$?
pid=""
echo "quit with status $status"
exit "$status"
