#!/usr/bin/env bash
# Starts the application on a virtual X server in a fresh home folder (the
# port scan finds the simulator, which holds the factory setups), lets the
# splash and the scan pass, switches to Multi mode from the top bar and
# photographs the setup browser, opens the setup editor with EDIT, shows its
# zone 2 and photographs it, and quits through the window's quit button.
# With rows.png it also opens the SLIDER page of that zone and photographs it.
# Exits non-zero when any step fails.
# Usage: scripts/app-setup-shot.sh <application> <browser.png> <editor.png> [rows.png]
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
browser=$(readlink -f "$2")
editor=$(readlink -f "$3")
rows=${4:-}
[ -n "$rows" ] && rows=$(readlink -f "$rows")

run_on_xvfb "$app" "$browser" "$editor" ${rows:+"$rows"}

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_app "$app" "$work/home"
wait_for_window
# The splash goes after two seconds; the scan saves the pair it finds.
sleep 4
wait_for_saved_ports "$work/home" 60
wait_settled
click 215 34 # MULTI in the top bar
wait_settled
photograph "$browser"
click 326 218 # EDIT of the setup browser
wait_settled
click 206 209 # zone button 2 of the setup editor
wait_settled
photograph "$editor"
if [ -n "$rows" ]; then
    # The page buttons stand in a column at (10, 174) of the editor, 39
    # pixels apart; SLIDER is the ninth.
    click $((16 + 10 + 43)) $((64 + 174 + 8 * 39 + 19))
    wait_settled
    photograph "$rows"
fi

quit_through_window_button
