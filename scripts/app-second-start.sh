#!/usr/bin/env bash
# Starts the application on a virtual X server in a fresh home folder, takes
# its window off the screen and starts the application again on the same home
# folder: the later start must end by itself with status 0 and bring the first
# window back, the only one on the screen. Exits non-zero when any step
# fails.
# Usage: scripts/app-second-start.sh <application>
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")

run_on_xvfb "$app"

work=$(mktemp -d)
pid=""
later=""
cleanup() {
    [ -n "$later" ] && kill "$later" 2>/dev/null || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_app "$app" "$work/home"
wait_for_window
first=$wid
xdotool windowunmap --sync "$first"

HOME="$work/home" "$app" &
later=$!
if ! wait_ended "$later" 30; then
    echo "the later start did not end" >&2
    exit 1
fi
status=0
wait "$later" || status=$?
later=""
if [ "$status" != 0 ]; then
    echo "the later start ended with status $status" >&2
    exit 1
fi

wait_for_window
shown=$(xdotool search --onlyvisible --name "Velmoran Cadra QS" | sort -u)
if [ "$wid" != "$first" ] || [ "$shown" != "$first" ]; then
    echo "the first window should be the only one shown; shown: $shown" >&2
    exit 1
fi
# The first instance ends with the script (its quit button has a check of
# its own).
exit 0
