#!/usr/bin/env bash
# Lets the DAW most users run judge the VST3 bundle: Ardour (Debian's
# ardour 7), driven headless by ardour7-lua on its Dummy engine (no sound
# card), with homes of their own:
#   the user's home: the system's other process (the build's
#   tests/cqs_simulator_peer) leaves program 1025 "Stage Piano" stored and on
#   channel 1 of the user's instrument;
#   Ardour's own scanner indexes the bundle as an instrument and leaves every
#   file of the user's application folder byte for byte, its time too; on
#   new computers, ten scans in a row each end and make no file;
#   a session with a MIDI track and the plug-in: Ardour lists the plug-in
#   among instruments, and its lanes of channel 1 follow what the plug-in
#   read from the instrument (Program Ch.1 on 1025, Level Ch.1 above the
#   bottom); a value typed into Ardour's control of Level Ch.1 is answered
#   with the level the plug-in shows, and so is the value a lane of it puts
#   back when the transport stops (while the transport runs the lane's
#   value is left to it); the session saved after the lane is turned off
#   holds the plug-in's values;
#   the session opened again and closed, nothing changed, leaves every file
#   byte for byte; rows up to 512 take an automation mode and row 513 none,
#   Ardour's limit of automatable parameters a plug-in ("limit-n-automatables",
#   512 unless raised);
#   the session opened on a second home (a fresh home holding the bundle and
#   the same instrument): the plug-in finds the instrument without its
#   editor (Program Ch.1 on 1025 again, the home's settings keep the port
#   pair), and the host program chosen first after the start (EDM, slot 0)
#   changes channel 1's program, which Ardour's lane follows;
#   a song made in that home, whose Ardour's limit is raised: row 513 and
#   the last row take an automation mode too (Ardour keeps each parameter's
#   limit in the song it saves).
# Ardour drives no plug-in window headless: the lanes' following a screen's
# fader, and a Latch pass, are the test suite's (HostGesturesThreads).
#
#   vst3-ardour-check.sh <bundle.vst3> [cqs_simulator_peer]
#
# A bundle built with AddressSanitizer is not judged here: with the
# sanitizer's runtime preloaded Ardour's processes deadlock in glibc's locale
# lock (luasession at its start, the scanner at its end), so the test command
# runs this check on the users' build's bundle.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ardour-lib.sh"
# Ardour, its scanner and the plug-in keep their files under each home this
# check makes; the caller's own folders would take them elsewhere.
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

bundle=$(cd "$1" && pwd)
peer=${2:-$(dirname "$(dirname "$bundle")")/../tests/cqs_simulator_peer}
name="Velmoran Cadra QS"
# Rows of the host-automation table, Ardour's parameter numbers: channel 1's
# Pan, Level and Program.
pan=9
level=10
program=11
# Program 1025 as the host has it: (1025 - 1) / (2048 - 1).
stage_piano=0.500244

work=$(mktemp -d)
cleanup() {
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "ardour check: $*" >&2
    exit 1
}

command -v ardour7-lua >/dev/null || fail "no ardour7-lua (Debian's ardour package)"
[ -x "$peer" ] || fail "no $peer"
scanner=/usr/lib/ardour7/ardour-vst3-scanner
[ -x "$scanner" ] || fail "no $scanner"
nm -D --undefined-only "$bundle"/Contents/*/*.so | grep '__asan_init' >/dev/null &&
    fail "$bundle is built with AddressSanitizer, which Ardour cannot run"

# A home with the bundle installed where Ardour looks for it, and Ardour's
# Dummy engine offered.
make_home() {
    mkdir -p "$1/.vst3"
    ln -s "$bundle" "$1/.vst3/"
    offer_dummy_engine "$1"
}
home1=$work/home1
home2=$work/home2
make_home "$home1"
make_home "$home2"
# Ardour's limit of automatable parameters a plug-in raised above the rows.
sed -i 's|</Config>|  <Option name="limit-n-automatables" value="4096"/>\n  </Config>|' "$home2/.config/ardour7/config"
folder1="$home1/.config/Cadra QS"
folder2="$home2/.config/Cadra QS"

# Every file of an application folder with its bytes' sum and its time.
files_of() {
    (cd "$1" && find . -type f -print0 | sort -z |
        xargs -0 -r stat -c '%n %.9Y' | while read -r file time; do
            echo "$file $time $(sha256sum <"$file" | cut -d' ' -f1)"
        done)
}
same_files() { # folder, before, what
    files_of "$1" >"$work/after"
    diff "$2" "$work/after" >"$work/diff" || fail "$3 changed the user's files: $(cat "$work/diff")"
}

said=$(printf '%s\n' "write 1025 Stage Piano" "choose 1025" quit |
    ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 timeout 120 "$peer" "$home1/.config" 2>"$work/peer.log" |
    tr '\n' '|')
[ "$said" = "written|chosen|ended|" ] || fail "the system's process said: $said"

# Ardour's scanner, as "Discover New/Updated" runs it.
scan() { # home
    HOME=$1 LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 "$scanner" -f -q "$1/.vst3/$(basename "$bundle")" \
        >"$work/scan.log" 2>&1 || fail "Ardour's scanner failed ($?): $(grep -v "^ALSA" "$work/scan.log")"
    grep -qs 'category="Instrument"' "$1"/.cache/ardour7/vst/*.v3i || fail "Ardour's scanner did not index an instrument"
}
files_of "$folder1" >"$work/before-scan"
scan "$home1"
same_files "$folder1" "$work/before-scan" "Ardour's scan"
echo "Ardour's scanner indexes the plug-in as an instrument and leaves the user's files as they were"

# Ardour's scanner on new computers, scan after scan: each ends (the
# plug-in's unload waits for nothing) and makes no file of the user's.
scans=10
for n in $(seq $scans); do
    fresh=$work/new$n
    make_home "$fresh"
    HOME=$fresh LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f -q "$fresh/.vst3/$(basename "$bundle")" \
        >"$work/scan.log" 2>&1 || fail "Ardour's scanner on a new computer failed or hung ($?) in scan $n"
    made=$(cd "$fresh/.config" && find . -path ./ardour7 -prune -o -type f -print)
    [ -z "$made" ] || fail "a first scan on a new computer made $made"
done
echo "Ardour's scanner ended $scans scans in a row on new computers, none making a file of the user's"

# The session's steps in Lua. Each waits for what it expects at most 60
# seconds and prints one line a reading.
cat >"$work/common.lua" <<EOF
function say(...) print(...) io.stdout:flush() end
function control(insert, n)
  return insert:to_automatable():automation_control(Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, n), false)
end
function value(insert, n) return control(insert, n):get_value() end
function near(a, b) return math.abs(a - b) < 0.0002 end
-- Whether the row takes Touch.
function touches(insert, n)
  local c = control(insert, n)
  c:set_automation_state(ARDOUR.AutoState.Touch)
  return c:automation_state() == ARDOUR.AutoState.Touch
end
function waitFor(condition)
  for _ = 1, 600 do
    if condition() then return true end
    ARDOUR.LuaAPI.usleep(100000)
  end
  return false
end
-- A MIDI track with the plug-in as its instrument; its insert.
function addInstrument()
  local midi = ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1)
  local audio = ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2)
  local track = Session:new_midi_track(midi, audio, true, ARDOUR.PluginInfo(), nil, nil, 1, "Cadra", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  local plugin = ARDOUR.LuaAPI.new_plugin(Session, "$name", ARDOUR.PluginType.VST3, "")
  track:add_processor_by_index(plugin, 0, nil, true)
  return plugin:to_insert()
end
function theInsert()
  for r in Session:get_routes():iter() do
    local p = r:nth_plugin(0)
    if not p:isnil() then return p:to_insert() end
  end
  return nil
end
AudioEngine:set_backend("None (Dummy)", "", "")
EOF
cat >"$work/create.lua" <<EOF
dofile("$work/common.lua")
create_session("$work/song", "song", 48000)
local instrument = nil
for p in ARDOUR.LuaAPI.list_plugins():iter() do
  if p.name == "$name" and p:is_instrument() then instrument = p end
end
say("instrument", instrument ~= nil)
local insert = addInstrument()
say("parameters", insert:plugin(0):parameter_count())
say("read", waitFor(function() return near(value(insert, $program), $stage_piano) and value(insert, $level) > 0 end))
-- A value typed into Ardour's control of Level Ch.1.
local shown = value(insert, $level)
local other = near(shown, 0.2) and 0.9 or 0.2
local level = control(insert, $level)
level:set_value(other, PBD.GroupControlDisposition.NoGroup)
say("answered", waitFor(function() return near(value(insert, $level), shown) end))
-- A lane of Level Ch.1 played back while the transport runs; the transport
-- stopped, which puts the lane's value back; the lane turned off, and the
-- song saved after a producer's pause.
level:alist():add(Temporal.timepos_t(0), other, false, false)
level:set_automation_state(ARDOUR.AutoState.Play)
Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
say("played", waitFor(function() return Session:transport_rolling() and near(value(insert, $level), other) end))
Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
say("stopped", waitFor(function() return not Session:transport_rolling() and near(value(insert, $level), shown) end))
level:set_automation_state(ARDOUR.AutoState.Off)
ARDOUR.LuaAPI.usleep(1000000)
say("values", value(insert, $pan), value(insert, $level), value(insert, $program))
Session:save_state("", false, false, false, false, false)
close_session()
say("closed")
EOF
cat >"$work/reopen.lua" <<EOF
dofile("$work/common.lua")
load_session("$work/song", "song")
local insert = theInsert()
say("read", waitFor(function() return near(value(insert, $program), $stage_piano) end))
say("touch", touches(insert, 512), touches(insert, 513))
close_session()
say("closed")
EOF
cat >"$work/other.lua" <<EOF
dofile("$work/common.lua")
load_session("$work/song2", "song")
local insert = theInsert()
say("read", waitFor(function() return near(value(insert, $program), $stage_piano) end))
local plugin = insert:plugin(0)
say("chosen", plugin:load_preset(plugin:preset_by_label("EDM")))
say("applied", waitFor(function() local v = value(insert, $program) return v > 0 and not near(v, $stage_piano) end))
close_session()
say("closed")
EOF
cat >"$work/raised.lua" <<EOF
dofile("$work/common.lua")
create_session("$work/song3", "song", 48000)
local insert = addInstrument()
say("touch", touches(insert, 513), touches(insert, 2311))
close_session()
say("closed")
EOF

# ardour7-lua with its output kept; what the script printed, one line a
# reading, joined by "|". Ardour's headless Lua session now and then aborts
# while a track is added ("Port already exists"; its own instruments do the
# same): such a run is made again, from a clean start, and counted apart.
: >"$work/aborts"
ardour() { # home, script, log, [folder a run makes]
    local tries=0
    until HOME=$1 timeout 180 ardour7-lua "$2" >"$3" 2>&1; do
        local status=$?
        grep -q "Port already exists" "$3" && ((++tries < 5)) ||
            fail "ardour7-lua $(basename "$2") failed ($status): $(tail -5 "$3")"
        echo "$2" >>"$work/aborts"
        [ -z "${4:-}" ] || rm -rf "$4"
    done
    grep -E '^(instrument|parameters|read|answered|played|stopped|values|touch|chosen|applied|closed)' "$3" | tr '\t' ' ' | tr '\n' '|'
}

said=$(ardour "$home1" "$work/create.lua" "$work/create.log" "$work/song")
values=$(echo "$said" | tr '|' '\n' | sed -n 's/^values //p')
[ "$said" = "instrument true|parameters 2313|read true|answered true|played true|stopped true|values $values|closed|" ] ||
    fail "the session on the user's home: $said"
saved=$work/song/song.ardour
for row in "Level Ch.1" "Program Ch.1"; do
    grep -qE "<Controllable name=\"$row\" [^>]*value=\"0\.[0-9]*[1-9]" "$saved" || fail "the saved session holds no $row"
done
grep -qE "<Controllable name=\"Program Ch.1\" [^>]*value=\"0\.5002" "$saved" || fail "the saved session holds another program"
level_saved=$(grep -oE "<Controllable name=\"Level Ch.1\" [^>]*" "$saved" | sed -E 's/.* value="([^"]*)".*/\1/')
level_shown=$(echo "$values" | cut -d' ' -f2)
awk -v a="$level_saved" -v b="$level_shown" 'BEGIN { exit !(a - b < 0.0002 && b - a < 0.0002) }' ||
    fail "the saved session holds Level Ch.1 $level_saved, the plug-in shows $level_shown"
echo "Ardour lists the plug-in among instruments; its lanes of channel 1 read what the plug-in read from the instrument (Pan, Level, Program: $values), and hold it after a value typed into Level Ch.1 and a lane of it played back and stopped; the saved session holds them"

files_of "$folder1" >"$work/before-reopen"
said=$(ardour "$home1" "$work/reopen.lua" "$work/reopen.log")
[ "$said" = "read true|touch true false|closed|" ] || fail "the session opened again: $said"
same_files "$folder1" "$work/before-reopen" "The session opened and closed"
echo "the session opened again and closed leaves the user's files as they were; rows past 512 take no automation mode under Ardour's default limit"

# The other computer: the session and the instrument's memory carried over.
cp -r "$work/song" "$work/song2"
mkdir -p "$folder2"
cp "$folder1/Simulator.dat" "$folder2/"
scan "$home2"
said=$(ardour "$home2" "$work/other.lua" "$work/other.log")
[ "$said" = "read true|chosen true|applied true|closed|" ] || fail "the session on another home: $said"
pair=$(cut -d'|' -f4,6 "$folder2/ruravarozuvov.dat" 2>/dev/null || true)
case "$pair" in
[1-9]*"|"[1-9]*) ;;
*) fail "the other home's settings keep no port pair ($pair)" ;;
esac
echo "the session opened on another home finds the instrument (port pair $pair) and applies the host's first program"

# A song made with Ardour's limit raised: every row takes an automation mode.
said=$(ardour "$home2" "$work/raised.lua" "$work/raised.log" "$work/song3")
[ "$said" = "touch true true|closed|" ] || fail "a song made with Ardour's limit raised: $said"
echo "with Ardour's limit of automatable parameters raised, rows 513 and 2311 take Touch"
echo "ardour7-lua aborted $(wc -l <"$work/aborts") times while adding a track (Ardour's own fault), run again"
