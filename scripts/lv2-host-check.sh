#!/usr/bin/env bash
# Lets LV2's own tools and an LV2 host that others wrote judge the plug-in
# bundle:
#   lv2ls finds the plug-in, lv2info reads its ports and its programs (presets)
#   and, as Ardour's plug-in index does, its class: an instrument;
#   jalv runs it on a JACK server with the dummy driver (no sound card) for a
#   few seconds, with notes from a JACK MIDI sequencer at its MIDI input, lists
#   its parameters, applies a program and quits cleanly;
#   jalv's window (on a virtual display when there is none) is told channel
#   1's Pan and Level by the plug-in;
#   jalv's window with the plug-in's editor, closed by a window manager
#   after a program was chosen in the editor, ends jalv with status 0 and
#   leaves the program in the arrangement file, as does a close sent to the
#   window of jalv's that embeds the editor (where jalv itself crashes);
#   and the plug-in in jalv and the system's other processes on one application
#   folder (the build's tests/cqs_simulator_peer) play the user's one
#   instrument: what one stores, the others find, and the memory keeps it.
#
#   lv2-host-check.sh <bundle.lv2> [cqs_simulator_peer]
#
# A bundle built with AddressSanitizer needs the sanitizer's runtime in the
# host, which is not built with it: jalv then runs with the shared runtime
# preloaded, and any finding fails the check.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ardour-lib.sh"

bundle=$(cd "$1" && pwd)
# The plug-in is the first subject its bundle's manifest describes.
uri=$(sed -n 's/^<\(http[^>]*\)>$/\1/p' "$bundle/manifest.ttl" | head -1)
library=$(find "$bundle" -maxdepth 1 -name '*.so' | head -1)
peer=${2:-$(dirname "$(dirname "$bundle")")/../tests/cqs_simulator_peer}
parameters=2312
ports=9
programs=64

work=$(mktemp -d)
server=cqs-lv2-check-$$
jackd_pid=""
seq_pid=""
jalv_pid=""
editor_run=""
wm_pid=""
xvfb_pid=""
cleanup() {
    [ -n "$seq_pid" ] && kill "$seq_pid" 2>/dev/null && wait "$seq_pid" 2>/dev/null
    [ -n "$jalv_pid" ] && kill "$jalv_pid" 2>/dev/null && wait "$jalv_pid" 2>/dev/null
    for pid in $editor_run $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    [ -n "$jackd_pid" ] && kill "$jackd_pid" 2>/dev/null && wait "$jackd_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The plug-in reads and writes its files in the home folder; a fresh one.
export HOME=$work/home LV2_PATH=$(dirname "$bundle") JACK_DEFAULT_SERVER=$server
mkdir -p "$HOME"

fail() {
    echo "lv2 check: $*" >&2
    exit 1
}

lv2ls >"$work/lv2ls.txt"
grep -qxF "$uri" "$work/lv2ls.txt" || fail "lv2ls does not list $uri"
echo "lv2ls finds $uri"

lv2info "$uri" >"$work/lv2info.txt"
grep -qE '^\s*Name:\s+Velmoran Cadra QS$' "$work/lv2info.txt" || fail "lv2info gives no name"
found=$(grep -cE '^\s*Port [0-9]+:' "$work/lv2info.txt" || true)
[ "$found" -eq "$ports" ] || fail "lv2info lists $found ports, not $ports"
grep -q 'AudioPort' "$work/lv2info.txt" || fail "lv2info lists no audio port"
grep -qE '^\s*Symbol:\s+in$' "$work/lv2info.txt" || fail "lv2info lists no event input"
grep -qF 'Hip Hop' "$work/lv2info.txt" || fail "lv2info lists no factory program"
echo "lv2info lists $found ports and the programs"
# Hosts know a plug-in class only from the bundles they find: the class
# must come out of the plug-in's bundle alone (this system may lack LV2's
# core bundle, as Ardour's package brings none).
grep -qE '^\s*Class:\s+Instrument$' "$work/lv2info.txt" ||
    fail "lv2info gives the $(grep -E '^\s*Class:' "$work/lv2info.txt" | head -1 | xargs)"
# Ardour's plug-in index (headless, on its Dummy engine), from which its Add
# Track dialog offers instruments.
offer_dummy_engine "$HOME"
cat >"$work/index.lua" <<EOF
AudioEngine:set_backend("None (Dummy)", "", "")
create_session("$work/song", "song", 48000)
for p in ARDOUR.LuaAPI.list_plugins():iter() do
  if p.type == ARDOUR.PluginType.LV2 and p.name == "Velmoran Cadra QS" then
    print("indexed", p.category, p:is_instrument())
  end
end
close_session()
EOF
timeout 120 ardour7-lua "$work/index.lua" >"$work/index.log" 2>&1 || fail "ardour7-lua failed: $(tail -5 "$work/index.log")"
said=$(grep '^indexed' "$work/index.log" | tr '\t' ' ')
[ "$said" = "indexed Instrument true" ] || fail "Ardour's plug-in index says: ${said:-nothing of the plug-in}"
echo "lv2info and Ardour's plug-in index class the plug-in an instrument"

# A JACK server of its own, on the dummy driver.
jackd --no-realtime -n "$server" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
timeout 20 jack_wait -w -s "$server" >/dev/null 2>&1 || fail "the JACK server did not start"
# Notes into the plug-in's MIDI input: a C4 and a D#4 every half second.
jack_midiseq notes 24000 0 60 8000 12000 63 8000 >"$work/midiseq.log" 2>&1 &
seq_pid=$!

preload=""
# (grep reads all of nm's output: with -q it could cut nm off mid-write.)
if nm -D --undefined-only "$library" | grep '__asan_init' >/dev/null; then
    preload=$(clang -print-file-name=libclang_rt.asan-x86_64.so)
fi

# jalv reads commands until its input ends, then quits: the parameters, the
# programs, one program applied, and a few seconds of running in between.
{
    # A sanitized plug-in on a loaded machine registers its ports late: the
    # connection is tried until they are there, at most 30 seconds.
    connected=""
    for _ in $(seq 150); do
        sleep 0.2
        if jack_connect notes:out "Velmoran Cadra QS:in" >"$work/connect.log" 2>&1; then
            connected=1
            break
        fi
    done
    [ -n "$connected" ] || touch "$work/unconnected"
    echo controls
    echo presets
    echo "preset $uri:preset2"
    sleep 3
} | LD_PRELOAD=$preload ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 \
    timeout 60 jalv -n "Velmoran Cadra QS" -x "$uri" >"$work/jalv.txt" 2>"$work/jalv.err" || {
    cat "$work/jalv.txt" "$work/jalv.err" >&2
    fail "jalv did not quit cleanly"
}
# Its output is read line by line: what goes to the error stream (the
# sanitizer's reports, the sound system's complaints) lands at any point of
# a line written to a file, so it is kept apart.
[ -e "$work/unconnected" ] && fail "no MIDI connection to the plug-in: $(cat "$work/connect.log")"
if grep -qE 'runtime error|ERROR: AddressSanitizer|invalid command' "$work/jalv.txt" "$work/jalv.err"; then
    cat "$work/jalv.txt" "$work/jalv.err" >&2
    fail "jalv ran into a fault"
fi
found=$(grep -oE '^(> )*cadra_qs_row[0-9]+ = ' "$work/jalv.txt" | sed -E 's/^(> )*//' | sort -u | wc -l)
[ "$found" -eq "$parameters" ] || fail "jalv lists $found parameters, not $parameters"
found=$(grep -oE "^(> )*$uri:preset[0-9]+ " "$work/jalv.txt" | sed -E 's/^(> )*//' | sort -u | wc -l)
[ "$found" -eq "$programs" ] || fail "jalv lists $found programs, not $programs"
echo "jalv ran the plug-in with MIDI at its input, lists $parameters parameters and $programs programs, and quit"

# The plug-in's parameters are LV2 properties, whose values jalv's console
# does not follow (it lists them all at 0); its window does, from the
# plug-in's messages, which jalv dumps. Its generic window, on a virtual
# display unless there is one, runs until the plug-in has told it channel
# 1's Pan and Level (at most a minute).
# GTK started in jalv with the sanitizer's runtime preloaded deadlocks in
# glibc's message-catalogue lock before it opens a window, so a sanitized
# bundle skips this part; the test command checks the users' build's bundle
# too, which runs it.
if [ -n "$preload" ]; then
    echo "jalv's window: not run with the sanitizer's runtime preloaded"
else
    display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 "${display[@]}" sh -c \
        'echo $$ >"$1"; exec timeout 90 jalv.gtk3 -d -g -x --jack-name "$2" "$3"' \
        sh "$work/gtk.pid" "Velmoran Cadra QS window" "$uri" >"$work/jalv-gtk.txt" 2>&1 &
    gtk_run=$!
    # The last value the plug-in told a window of jalv's of a row, or
    # nothing: from the window's dump (jalv-gtk.txt unless named).
    told() {
        awk -v property="patch:property <$uri:row$1>" '
            /^## / { fromPlugIn = index($0, "Plugin => UI") > 0 }
            fromPlugIn && index($0, property) { getline; value = $0 }
            END { if (match(value, /"[-0-9.e]+"/)) print substr(value, RSTART + 1, RLENGTH - 2) }' "$work/${2:-jalv-gtk.txt}"
    }
    for _ in $(seq 300); do
        [ -n "$(told 9)" ] && [ -n "$(told 10)" ] && break
        kill -0 "$gtk_run" 2>/dev/null || break
        sleep 0.2
    done
    pan=$(told 9)
    level=$(told 10)
    [ -s "$work/gtk.pid" ] && kill "$(cat "$work/gtk.pid")" 2>/dev/null
    wait "$gtk_run" 2>/dev/null || true
    if grep -qE 'runtime error|ERROR: AddressSanitizer' "$work/jalv-gtk.txt"; then
        cat "$work/jalv-gtk.txt" >&2
        fail "jalv's window ran into a fault"
    fi
    [ -n "$pan" ] && [ -n "$level" ] || fail "jalv's window was not told channel 1's Pan and Level"
    # Level runs from -96 dB (0) to +24 dB (1): a channel read is above the bottom.
    awk -v l="$level" -v p="$pan" 'BEGIN { exit !(l > 0 && l <= 1 && p >= 0 && p <= 1) }' ||
        fail "jalv's window was told Pan $pan and Level $level of channel 1"
    echo "jalv's window was told channel 1's Pan ($pan) and Level ($level)"

    # jalv's window with the plug-in's own editor, on a virtual display of its
    # own with a window manager: once the editor has read the instrument, a
    # click chooses 0006 "Stage Piano" for channel 1 in its program browser,
    # and the window is closed. jalv ends with status 0, and the arrangement
    # file keeps the program chosen.
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display.txt" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display.txt" ] && break
        sleep 0.1
    done
    [ -s "$work/display.txt" ] || fail "no virtual display: $(cat "$work/xvfb.log")"
    editor_display=:$(cat "$work/display.txt")
    DISPLAY=$editor_display openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        DISPLAY=$editor_display wmctrl -m >/dev/null 2>&1 && break
        sleep 0.1
    done
    # A window manager's close as a message to a window: what a close button
    # sends.
    cat >"$work/close.c" <<'SOURCE'
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(NULL);
    if (display == NULL || argc != 2) return 1;
    XEvent close = {.xclient = {.type = ClientMessage, .format = 32}};
    close.xclient.window = strtoul(argv[1], NULL, 0);
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
    XCloseDisplay(display);
    return 0;
}
SOURCE
    cc -o "$work/close" "$work/close.c" -lX11 || fail "the close message does not build"
    # The editor's road from jalv's start to the close $1 makes: the window
    # manager's (as its close button), or a close sent to the window of
    # jalv's that embeds the editor. Leaves jalv's status in $status and
    # channel 1's program in the arrangement file in $chosen.
    editorClosed() {
        # A home of its own, whose instrument plays program 0001 on every
        # channel: the browser's list starts at 0001.
        editor_home=$work/editor-home-$1
        mkdir -p "$editor_home"
        # (Its dump line by line: what the plug-in tells it after a click is
        # read while it runs. A crash leaves no core behind.)
        (
            ulimit -c 0
            HOME=$editor_home DISPLAY=$editor_display exec timeout 120 stdbuf -oL \
                jalv.gtk3 -d --jack-name "Velmoran Cadra QS editor" "$uri"
        ) >"$work/jalv-editor-$1.txt" 2>&1 &
        editor_run=$!
        for _ in $(seq 300); do
            [ -n "$(told 10 "jalv-editor-$1.txt")" ] && break
            kill -0 "$editor_run" 2>/dev/null || break
            sleep 0.2
        done
        [ -n "$(told 10 "jalv-editor-$1.txt")" ] || fail "the editor in jalv's window read no channel"
        window=$(DISPLAY=$editor_display xdotool search --name '^Velmoran Cadra QS$' | head -1)
        eval "$(DISPLAY=$editor_display xdotool getwindowgeometry --shell "$window")"
        # The program browser shows once channel 1's box above it has its blue.
        shown() {
            DISPLAY=$editor_display import -window root -crop 1x1+$((X + 82))+$((Y + 99)) txt:- 2>/dev/null |
                grep -q '(22,59,86)'
        }
        for _ in $(seq 150); do
            shown && break
            sleep 0.2
        done
        shown || fail "the editor in jalv's window shows no program browser"
        # The list's sixth row, in the editor at its first size below jalv's
        # menu bar; channel 1's program row then tells the host (6 - 1) /
        # (2048 - 1).
        DISPLAY=$editor_display xdotool mousemove $((X + 128)) $((Y + 317)) click 1
        for _ in $(seq 100); do
            [ "$(told 11 "jalv-editor-$1.txt" | cut -c1-7)" = 0.00244 ] && break
            sleep 0.2
        done
        [ "$(told 11 "jalv-editor-$1.txt" | cut -c1-7)" = 0.00244 ] ||
            fail "a click in the editor's program browser chose no program ($(told 11 "jalv-editor-$1.txt"))"
        if [ "$1" = manager ]; then
            DISPLAY=$editor_display wmctrl -i -c "$window"
        else
            # The window jalv's UI library (suil) embeds the editor in, named
            # after the program as jalv's other own windows.
            embedding=$(DISPLAY=$editor_display xwininfo -tree -id "$window" |
                awk '$2 == "\"jalv.gtk3\":" { print $1; exit }')
            [ -n "$embedding" ] || fail "jalv's window embeds the editor in no window of its own"
            DISPLAY=$editor_display "$work/close" "$embedding"
            # A jalv that outlives it is closed as its window manager closes it.
            for _ in $(seq 50); do
                kill -0 "$editor_run" 2>/dev/null || break
                sleep 0.2
            done
            DISPLAY=$editor_display wmctrl -i -c "$window" 2>/dev/null || true
        fi
        status=0
        wait "$editor_run" || status=$?
        editor_run=""
        grep -q 'runtime error' "$work/jalv-editor-$1.txt" && fail "the editor ran into a fault"
        # The arrangement file: its tag and version (29 bytes) and the
        # arrangement's name (24) come before channel 1's program, a word
        # high byte first.
        chosen=$( (od -An -tu1 -j53 -N2 "$editor_home/.config/Cadra QS/preset.cadraqsarr" 2>/dev/null || true) | xargs)
    }

    editorClosed manager
    if [ "$status" -ne 0 ] || grep -q CRITICAL "$work/jalv-editor-manager.txt"; then
        grep -vE '^(## |  |$|ALSA)' "$work/jalv-editor-manager.txt" | tail -20 >&2
        fail "jalv closed by the window manager ended with status $status"
    fi
    [ "$chosen" = "0 6" ] || fail "the arrangement file keeps channel 1 on ${chosen:-nothing}, not 0006"
    echo "jalv's window closed by the window manager ends jalv with status 0, and the arrangement file keeps the program the editor chose"

    # Debian's jalv 1.6.6 with suil 0.10.18 crashes (status 139) when the
    # close reaches the window that embeds the editor, with any plug-in's X11
    # editor: suil drops the editor, then measures the window it emptied. The
    # editor's close still keeps what was chosen.
    editorClosed embedding
    [ "$chosen" = "0 6" ] || fail "closed on the window that embeds the editor (jalv's status $status)," \
        "the arrangement file keeps channel 1 on ${chosen:-nothing}, not 0006"
    echo "closed on the window that embeds the editor, jalv ends with status $status, and the arrangement file keeps the program the editor chose"
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null
    wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wm_pid=""
    xvfb_pid=""
fi

# The user's one instrument. A process of the system on the plug-in's
# application folder leaves program 1025 "Stage Piano" stored and on channel 1,
# and ends. jalv then runs the plug-in, which runs the simulator from its
# memory; a second process reaches it there, shows channel 1, writes 1026 and
# ends; jalv quits; a third process runs the simulator again from the memory
# the plug-in kept and finds 1026.
[ -x "$peer" ] || fail "no $peer"
config=$HOME/.config
ask() {
    # Each process prints one line an order, and "ended" at its end.
    printf '%s\n' "$@" quit | ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 timeout 120 "$peer" "$config" \
        2>>"$work/peer.log" | tr '\n' '|'
}
said=$(ask "write 1025 Stage Piano" "choose 1025" socket)
socket=$(echo "$said" | cut -d'|' -f3)
[ "$said" = "written|chosen|$socket|ended|" ] || fail "the first process said: $said"
mkfifo "$work/jalv.in"
LD_PRELOAD=$preload ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 \
    timeout 120 jalv -n "Cadra QS shared" -x "$uri" <"$work/jalv.in" >"$work/jalv-shared.txt" 2>&1 &
jalv_pid=$!
exec 3>"$work/jalv.in"
for _ in $(seq 150); do
    [ -S "$socket" ] && break
    sleep 0.2
done
[ -S "$socket" ] || fail "the plug-in in jalv runs no simulator others reach"
said=$(ask channel runs "write 1026 A Song Piano")
[ "$said" = "channel Stage Piano|runs 0|written|ended|" ] || fail "beside jalv's plug-in a process said: $said"
exec 3>&-
wait "$jalv_pid" || fail "jalv did not quit cleanly: $(cat "$work/jalv-shared.txt")"
jalv_pid=""
said=$(ask channel runs "receive 1026 1026")
[ "$said" = "channel Stage Piano|runs 1|received 1 0 A Song Piano|ended|" ] ||
    fail "after jalv quit a process said: $said"
echo "jalv's plug-in and the system's other processes on one folder play one instrument and keep what each stored"
