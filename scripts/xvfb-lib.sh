# shellcheck shell=bash
# Steps shared by the scripts that drive the application on a virtual X
# server. Sourced by them, not run; they set -euo pipefail and a trap that
# kills $pid.

# Runs the calling script again under xvfb-run with the arguments given,
# unless it already runs there. Two runs started at once would both take the
# first free display and one would fail, so each starts its search at a
# display number of its own. A virtual server resets when its last client
# leaves and refuses whoever connects meanwhile (an application that ended
# and the next one starting, as a desktop with its other clients never does):
# it keeps running as it is instead.
run_on_xvfb() {
    if [ -z "${CQS_ON_XVFB:-}" ]; then
        CQS_ON_XVFB=1 exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
    fi
}

# Starts the application ($1) in the home folder $2; pid is its process.
start_app() {
    mkdir -p "$2"
    HOME=$2 "$1" &
    pid=$!
}

# Starts the application ($1) in the home folder $2 as start_app does, with a
# scratch folder work; at the exit the scratch folder goes and a program
# still running is ended.
start_app_with_scratch() {
    work=$(mktemp -d)
    pid=""
    trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
    start_app "$1" "$2"
}

# Starts the application ($1) in the home folder $2, else a fresh one, as
# start_app_with_scratch does, waits for its window and until the splash has
# given way to the screens; the splash's picture is $work/splash.png.
start_past_splash() {
    start_app_with_scratch "$1" "${2:-$(mktemp -d)/home}"
    wait_for_window
    wait_painted
    photograph "$work/splash.png"
    wait_splash_gone "$work/splash.png"
}

# Waits for the application's window; wid is its id.
wait_for_window() {
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Velmoran Cadra QS" | head -1)
    [ -n "$wid" ] || { echo "no window" >&2; exit 1; }
}

# The window as an xwd picture on the standard output. A picture taken while
# the window changes may fail; it is taken again, and a window that is gone
# fails every time.
window_xwd() {
    for _ in $(seq 20); do
        xwd -silent -id "$wid" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "no picture of the window could be taken" >&2
    return 1
}

# The window as a picture in the file given.
photograph() {
    window_xwd | convert xwd:- "$1"
}

# Waits until the window shows a painted picture rather than one plain fill,
# at most $1 seconds (20 by default): a loaded machine maps the window before
# it paints it.
wait_painted() {
    for _ in $(seq $((${1:-20} * 10))); do
        [ "$(window_xwd | convert xwd:- -format %k info:)" -gt 16 ] && return 0
        sleep 0.1
    done
    echo "the window was not painted" >&2
}

# Waits until the window no longer shows the picture in the file given ($1),
# at most $2 seconds (30 by default), then until it settles.
wait_changed_from() {
    local before
    before=$(convert "$1" rgb:- | md5sum)
    for _ in $(seq $((${2:-30} * 10))); do
        [ "$(window_xwd | convert xwd:- rgb:- | md5sum)" != "$before" ] && break
        sleep 0.1
    done
    wait_settled
}

# Waits until the splash in the file given ($1) has given way to the screen
# after it: until a quarter of the window or more shows something else, at
# most $2 seconds (30 by default), then until it settles. A splash that is
# still painting changes in a few pixels only, which a wait for any change
# would take for the screen after it.
wait_splash_gone() {
    local total differing
    total=$(convert "$1" -format '%[fx:w*h]' info:)
    for _ in $(seq $((${2:-30} * 10))); do
        differing=$(window_xwd | convert xwd:- png:- | compare -metric AE -fuzz 5% "$1" - null: 2>&1 >/dev/null || true)
        [ "${differing%%.*}" -gt $((total / 4)) ] 2>/dev/null && break
        sleep 0.1
    done
    wait_settled
}

# Waits until the window shows the footer's status line under the splash, at
# most 30 seconds: the first frame is the splash alone, and the screens built
# behind it, the window's buttons among them, take it over with the footer,
# whose text then shows light at its left end.
wait_footer_shown() {
    local light
    for _ in $(seq 300); do
        light=$(window_xwd | convert xwd:- -gravity SouthWest -crop 180x20+20+6 +repage -colorspace Gray \
            -threshold 60% -format '%[fx:round(mean*w*h)]' info:)
        [ "$light" -gt 50 ] 2>/dev/null && return 0
        sleep 0.1
    done
    echo "the footer did not show under the splash" >&2
}

# Waits until two pictures of the window taken half a second apart are the
# same, at most $1 seconds (20 by default): on a loaded machine a panel can
# take longer than any fixed pause to appear.
wait_settled() {
    local previous="" current
    for _ in $(seq $((${1:-20} * 2))); do
        current=$(window_xwd | md5sum)
        [ "$current" = "$previous" ] && return 0
        previous=$current
        sleep 0.5
    done
    echo "the window did not settle" >&2
}

# Waits until the settings file below the home folder $1 holds an input and
# an output port (the defaults hold -1 for both), at most $2 seconds; fails
# when it does not.
wait_for_saved_ports() {
    local file
    for _ in $(seq $(($2 * 10))); do
        file=$(find "$1" -name ruravarozuvov.dat 2>/dev/null | head -1)
        if [ -n "$file" ] && grep -qE '^\^\|[^|]*\|\^\^\|[0-9]+\|\^\^\|[0-9]+\|\^' "$file"; then
            return 0
        fi
        sleep 0.1
    done
    echo "no ports were saved into the settings within $2 s" >&2
    exit 1
}
# Waits until the process $1 has ended, at most $2 seconds; fails when it has
# not.
wait_ended() {
    for _ in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$1" 2>/dev/null
}

# Clicks at x $1, y $2 of the content, which lies inside the window's
# resizable border: the pointer goes there and the button is pressed at once.
border=4
click() {
    xdotool mousemove --window "$wid" $((border + $1)) $((border + $2)) click 1
}

# Clicks at ($1, $2) and waits until the window shows the click's answer and
# settles: on a loaded machine the answer may come later than one settling
# pause, which the picture before the click would then pass for.
click_answered() {
    local before
    before=$(mktemp --suffix=.png)
    photograph "$before"
    click "$1" "$2"
    wait_changed_from "$before"
    rm -f "$before"
}

# Quits through the quit zone of the window buttons (the bar at x 16 of the
# content, the buttons at (2, 1)) and exits with the program's status; fails
# when the program does not end.
quit_through_window_button() {
    click $((16 + 2 + 8)) $((1 + 10))
    # A generous limit: a sanitized build checks its memory on the way out,
    # which a loaded machine makes slow.
    if ! wait_ended "$pid" 90; then
        if xdotool search --onlyvisible --name "Velmoran Cadra QS" >/dev/null 2>&1; then
            echo "the quit button did not end the program: its window is still shown" >&2
        else
            echo "the quit button did not end the program: its window is gone" >&2
        fi
        # Where each thread stands, for whoever reads the log.
        if command -v gdb >/dev/null; then
            timeout 60 gdb -batch -p "$pid" -ex "thread apply all bt 12" 2>/dev/null | grep -E '^(Thread|#)' >&2 || true
        fi
        exit 1
    fi
    wait "$pid"
    status=$?
    pid=""
    echo "quit with status $status"
    exit "$status"
}

# The screen point of (x, y) in the window: c for its content (inside the
# resizable border), l for the library panel, which stands below the top bar
# at the window's left edge. Needs X and Y of the window's geometry
# (xdotool getwindowgeometry --shell).
screen_point() {
    case $1 in
    c) echo $((X + border + $2)) $((Y + border + $3)) ;;
    l) echo $((X + $2)) $((Y + 64 + $3)) ;;
    esac
}

# The screen where the window stands, as a checksum: the library window and
# the file choosers lie over it. A picture taken while a window changes may
# fail; it is taken again.
screen_sum() {
    local sum
    for _ in $(seq 20); do
        if sum=$(xwd -silent -root 2>/dev/null | convert xwd:- -crop "${WIDTH}x$HEIGHT+$X+$Y" rgb:- 2>/dev/null |
            md5sum); then
            echo "$sum"
            return 0
        fi
        sleep 0.1
    done
    echo "no picture of the screen could be taken" >&2
    exit 1
}

# One step of the user's, which must show something new within thirty
# seconds (a sanitized build on a loaded machine is slow), else the script
# fails: c x y or l x y clicks at that point (screen_point),
# k key types a key, and two points one after the other (c x y l x y, ...)
# are clicked right behind each other, as a fast double action, by the
# program pid. A double action may end where it began (the library button
# opens the library afresh, as it was), so it only has to settle.
step() {
    local before
    before=$(screen_sum)
    case $# in
    2) xdotool key "$2" ;;
    3)
        # shellcheck disable=SC2046
        xdotool mousemove $(screen_point "$@") click 1
        ;;
    6)
        # Both clicks wait for the program before it handles the first, as
        # when the user clicks faster than it answers.
        kill -STOP "$pid"
        # shellcheck disable=SC2046
        xdotool mousemove $(screen_point "$1" "$2" "$3") click 1 mousemove $(screen_point "$4" "$5" "$6") click 1
        sleep 0.2
        kill -CONT "$pid"
        sleep 1
        wait_settled
        return 0
        ;;
    esac
    for _ in $(seq 300); do
        if [ "$(screen_sum)" != "$before" ]; then
            wait_settled
            return 0
        fi
        sleep 0.1
    done
    echo "the step $* showed nothing new" >&2
    exit 1
}
