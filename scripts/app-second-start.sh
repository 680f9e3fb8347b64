#!/usr/bin/env bash
# Starts the application on a virtual X server in a fresh home folder and
# starts it again on the same application folder, in one of four cases:
# - running: the first window taken off the screen, the later start must end
#   by itself with status 0 and bring the first window back, the only one on
#   the screen, whatever its environment differs in from the first's (the
#   third argument): same (nothing), runtime-first or runtime-later (the
#   first, or the later, with a runtime folder in XDG_RUNTIME_DIR, the other
#   without, as a desktop's launcher and a shell), linked-home (the later's
#   HOME through a symbolic link), relative-home (the later's HOME a
#   relative path) or bound-home (the later's HOME a bind mount of the
#   first's); the first then stores the channel's program into the number
#   the write dialog offers and quits through its quit button;
# - unreachable: started while the first one cannot be reached (held still,
#   its pipe removed), the later start must say why in a window of its own
#   and on its standard error, and end with a non-zero status once the window
#   is closed; the first, let go on, then comes forward for the next start
#   and quits through its quit button;
# - quitting: started while the first one, its quit button clicked, is ending
#   (telling on the status line which file it could not save), the later
#   start must show its own window once the first has ended;
# - quit-click: started as the first one's quit button is clicked, the first
#   coming forward for it just before it handles the click, the later start
#   must show its own window once the first has ended;
# - killed: started while the first one is being killed (held still until the
#   later start has asked it, then killed), the later start must show its own
#   window.
# - quit-after-<seconds>: the first one's quit button clicked that many
#   seconds after the later start began, the later start must show its own
#   window once the first has ended, whenever the click came.
# The later start's window then quits through its quit button with status 0.
# Exits non-zero when any step fails, 77 when the environment cannot be made
# here.
# The home folder is the fourth argument, else a fresh one.
# Usage: scripts/app-second-start.sh <application>
#        [running|quitting|quit-click|quit-after-<seconds>|killed|unreachable
#         [<environment> [<home folder>]]]
set -euo pipefail
# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

app=$(readlink -f "$1")
case=${2:-running}
environment=${3:-same}

run_on_xvfb "$app" "${@:2}"

work=$(mktemp -d)
home=$(readlink -m "${4:-$work/home}")
pid=""
later=""
cleanup() {
    [ -n "$later" ] && kill -KILL "$later" 2>/dev/null || true
    [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    if [ -d "$work/bound" ]; then umount "$work/bound" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The environments of the two starts, beyond their home folder: the
# assignments env takes, and the later start's home folder and working folder.
first_env=()
later_env=()
later_home=$home
later_dir=$PWD
case $environment in
same) ;;
runtime-first | runtime-later)
    mkdir -m 700 "$work/runtime"
    with=(XDG_RUNTIME_DIR="$work/runtime")
    without=(-u XDG_RUNTIME_DIR)
    if [ "$environment" = runtime-first ]; then
        first_env=("${with[@]}") later_env=("${without[@]}")
    else
        first_env=("${without[@]}") later_env=("${with[@]}")
    fi
    ;;
linked-home)
    ln -s "$home" "$work/linked"
    later_home=$work/linked
    ;;
bound-home)
    mkdir -p "$work/bound" "$home"
    if ! mount --bind "$home" "$work/bound"; then
        rmdir "$work/bound"
        echo "this machine lets no folder be bound elsewhere" >&2
        exit 77
    fi
    later_home=$work/bound
    ;;
relative-home)
    mkdir "$work/elsewhere"
    later_dir=$work/elsewhere
    later_home=$(realpath -m --relative-to="$later_dir" "$home")
    ;;
*)
    echo "no such environment: $environment" >&2
    exit 2
    ;;
esac

# Starts the application again on the same application folder; later is its
# process.
start_later() {
    (cd "$later_dir" && exec env "${later_env[@]}" HOME="$later_home" "$app" 2>"$work/later.err") &
    later=$!
}

# Waits until the later start has written its request into the first one's
# pipe (it holds the pipe's request end open), or has ended.
wait_asking() {
    for _ in $(seq 300); do
        kill -0 "$later" 2>/dev/null || return 0
        if find "/proc/$later/fd" -lname '*/instance-*_in' 2>/dev/null | grep -q .; then
            return 0
        fi
        sleep 0.1
    done
    echo "the later start did not ask the first one" >&2
    exit 1
}

# The windows of the application on the screen.
shown_windows() {
    xdotool search --onlyvisible --name "Velmoran Cadra QS" 2>/dev/null | sort -u || true
}

mkdir -p "$home"
env "${first_env[@]}" HOME="$home" "$app" &
pid=$!
wait_for_window
first=$wid

case $case in
running)
    wait_painted
    photograph "$work/splash.png"
    xdotool windowunmap --sync "$first"
    start_later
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
    if [ "$wid" != "$first" ] || [ "$(shown_windows)" != "$first" ]; then
        echo "the first window should be the only one shown; shown: $(shown_windows)" >&2
        exit 1
    fi
    wait_splash_gone "$work/splash.png"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    step c 454 334 # EDIT of the program browser
    step c 670 88  # the editor's write dialog
    step k Return  # WRITE into the number offered
    quit_through_window_button
    ;;
quitting)
    wait_painted
    photograph "$work/splash.png"
    wait_splash_gone "$work/splash.png"
    # The settings file cannot be written (a folder stands in its place): the
    # quit tells so on the status line for a few seconds before the program
    # ends.
    settings=$(find "$home" -name ruravarozuvov.dat | head -1)
    rm -f "$settings"
    mkdir "$settings"
    quit_x=$((16 + 2 + 8)) quit_y=$((1 + 10))
    xdotool mousemove --window "$wid" $((border + quit_x)) $((border + quit_y))
    wait_settled
    photograph "$work/before-quit.png"
    click "$quit_x" "$quit_y"
    wait_changed_from "$work/before-quit.png"
    start_later
    wait_asking
    if ! wait_ended "$pid" 90; then
        echo "the first one did not end" >&2
        exit 1
    fi
    wait "$pid" || true
    pid=""
    ;;
quit-click)
    wait_painted
    photograph "$work/splash.png"
    wait_splash_gone "$work/splash.png"
    # The first is held still while the later start asks it, and the later
    # start while the first comes forward and answers: the first's window,
    # taken off the screen, shows again once it did. Its quit is clicked
    # before the later start reads the answer.
    xdotool windowunmap --sync "$first"
    kill -STOP "$pid"
    start_later
    wait_asking
    # The request follows the opening of the pipe at once.
    sleep 0.5
    kill -STOP "$later"
    kill -CONT "$pid"
    wait_for_window
    click $((16 + 2 + 8)) $((1 + 10))
    kill -CONT "$later"
    if ! wait_ended "$pid" 90; then
        echo "the first one did not end" >&2
        exit 1
    fi
    wait "$pid" || true
    pid=""
    ;;
unreachable)
    wait_painted
    photograph "$work/splash.png"
    wait_splash_gone "$work/splash.png"
    pipe=$(find "/proc/$pid/fd" -lname '*/instance-*_in' -printf '%l\n' 2>/dev/null | head -1)
    if [ -z "$pipe" ]; then
        echo "the first one listens on no pipe" >&2
        exit 1
    fi
    kill -STOP "$pid"
    rm -f "$pipe" "${pipe%_in}_out"
    start_later
    title="Velmoran Cadra QS did not start"
    if ! alert=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -1) || [ -z "$alert" ]; then
        echo "the later start showed no window saying why it did not start" >&2
        exit 1
    fi
    if ! grep -q "could not be reached" "$work/later.err"; then
        echo "the later start did not say why on its standard error: $(cat "$work/later.err")" >&2
        exit 1
    fi
    if [ "$(shown_windows)" != "$(printf '%s\n' "$first" "$alert" | sort -u)" ]; then
        echo "the later start showed another window: $(shown_windows)" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$alert" key Return
    if ! wait_ended "$later" 30; then
        echo "the later start did not end once its window was closed" >&2
        exit 1
    fi
    status=0
    wait "$later" || status=$?
    later=""
    if [ "$status" = 0 ]; then
        echo "the later start that did not start ended with status 0" >&2
        exit 1
    fi
    # Let go on, the first makes its pipe again and comes forward.
    kill -CONT "$pid"
    xdotool windowunmap --sync "$first"
    start_later
    if ! wait_ended "$later" 30; then
        echo "the next start did not end" >&2
        exit 1
    fi
    status=0
    wait "$later" || status=$?
    later=""
    if [ "$status" != 0 ]; then
        echo "the next start ended with status $status: $(cat "$work/later.err")" >&2
        exit 1
    fi
    wait_for_window
    if [ "$wid" != "$first" ]; then
        echo "the first window did not come forward" >&2
        exit 1
    fi
    quit_through_window_button
    ;;
quit-after-*)
    wait_painted
    photograph "$work/splash.png"
    wait_splash_gone "$work/splash.png"
    start_later
    sleep "${case#quit-after-}"
    click $((16 + 2 + 8)) $((1 + 10))
    if ! wait_ended "$pid" 90; then
        echo "the first one did not end" >&2
        exit 1
    fi
    wait "$pid" || true
    pid=""
    ;;
killed)
    kill -STOP "$pid"
    start_later
    wait_asking
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    ;;
*)
    echo "no such case: $case" >&2
    exit 2
    ;;
esac

# The later start goes on with a window of its own.
if ! wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Velmoran Cadra QS" | head -1) ||
    [ -z "$wid" ]; then
    if kill -0 "$later" 2>/dev/null; then
        echo "the later start runs without a window" >&2
    else
        echo "the later start ended without a window" >&2
    fi
    exit 1
fi
pid=$later
later=""
wait_painted
photograph "$work/splash.png"
wait_splash_gone "$work/splash.png"
quit_through_window_button
