#!/usr/bin/env bash
# Sets everything up, checks the includes against the layer order and the
# layout of the sources against .clang-format, builds the system and runs the
# whole test suite: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the LV2 plug-in under LV2's own tools and host,
# the fuzz targets, the application's window in the build users run, and the
# threaded suites under ThreadSanitizer.
#
# One clang build serves the sanitized suite, the application, the plug-ins
# and the fuzz targets, so the system is compiled once for all of them, and
# the whole suite runs there on a virtual display. The build users run
# (scripts/build-lib.sh: g++, optimised, in build/, the folder scripts/run-app.sh
# starts the application from) builds the application, the plug-ins and the
# tests of the application's window again, and runs those tests there. A third build instruments everything (JUCE
# included) for ThreadSanitizer and compiles only the test files that hold
# thread suites. Every build here turns the system's warnings into errors, as
# a developer's build should; the users' own builds do not.
#
# The tests that drive the real application through a window script run in
# one build each: the quit cases under the sanitizers, whose findings at the
# end of a run are what they are there for, the window's behaviour in the
# build users start. Each costs a run of the application and of the picture
# tools a case.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-lib.sh

passed=0
failed=0
skipped=0
timings=()
failures=()

# Processor seconds (user and system) of every child this shell has waited for,
# its stat's cutime and cstime: beside a stage's wall-clock time they tell
# whether the stage works or waits. A subshell names its own process.
children_cpu() # [pid]
{
    local fields
    read -ra fields < <(sed 's/.*) //' "/proc/${1:-$$}/stat")
    echo $(((fields[13] + fields[14]) / $(getconf CLK_TCK)))
}

stage() # name command...
{
    local name=$1
    shift
    local start=$SECONDS cpu_start
    cpu_start=$(children_cpu)
    echo "=== ${name}"
    local rc=0
    "$@" || rc=$?
    timings+=("${name}: $((SECONDS - start)) s (processor $(($(children_cpu) - cpu_start)) s)")
    if [ $rc -ne 0 ]; then
        failures+=("stage failed: ${name}")
    fi
    return $rc
}

stage "set-up" bash scripts/setup.sh

status=0
# Every #include against the layer order of cmake/layers.txt fails the run.
if stage "layer check" python3 scripts/check-layers.py; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    status=1
fi

# Every tracked source file not laid out as .clang-format says fails the run.
format_check()
{
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
}

if stage "format check" format_check; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    status=1
fi

jobs=$(nproc)
fuzz_seconds=${CQS_FUZZ_SECONDS:-60}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

use_build_tools
configure_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
    # Optimised enough for the sanitizers to run fast, line tables enough for
    # their reports, and cheap to compile.
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    # Precompiled headers without a time stamp, so that the cache can hold them.
    "-DCMAKE_CXX_FLAGS=-Xclang -fno-pch-timestamp"
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
    # Sources in batches, as in the users' build: a third of the compile time,
    # since each file's share of JUCE's and GoogleTest's templates is made once
    # per batch rather than once per file.
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

# Runs ctest in the build folder (its arguments after the folder) and adds the
# counts of the shards' reports (scripts/count-results.py) to the totals: a
# skipped or disabled test counts as skipped, a shard that failed without a
# failed test in its report (a crash, a time-out, a finding at exit) as one
# failure. The caller's array ctest_runner, if set, is the command ctest runs
# under, ctest_jobs the shards it runs at once (one a processor unless set);
# GTEST_FILTER in the environment narrows every shard.
run_ctest() # build-dir [ctest args...]
{
    local dir=$1
    shift
    rm -rf "$dir/tests/results"
    local log
    log=$(mktemp)
    local rc=0
    (cd "$dir" && ${ctest_runner[@]+"${ctest_runner[@]}"} ctest --output-on-failure -j"${ctest_jobs:-$jobs}" --timeout 900 "$@") 2>&1 |
        tee "$log" || rc=$?
    local counts names
    names=$(mktemp)
    counts=($(python3 scripts/count-results.py "$dir/tests/results" "$log" 2>"$names"))
    cat "$names" >&2
    mapfile -t -O "${#failures[@]}" failures < <(sed "s|^|${dir}: |" "$names")
    passed=$((passed + counts[0]))
    failed=$((failed + counts[1]))
    skipped=$((skipped + counts[2]))
    if [ $rc -ne 0 ] && [ "${counts[1]}" -eq 0 ]; then
        failed=$((failed + 1))
    fi
    echo "tests: ${counts[0]} passed, ${counts[1]} failed, ${counts[2]} skipped"
    rm -f "$log" "$names"
    return $rc
}

# The sanitized build's batches take their files in the reverse order of the
# users' build's, so that a file leaning on another of its batch fails in one.
sanitized_build()
{
    cmake -S . -B build-asan "${configure_args[@]}" -DCQS_SANITIZE=ON -DCQS_FUZZ=ON -DCQS_BENCH=OFF \
        -DCQS_UNITY_REVERSED=ON >/dev/null
    cmake --build build-asan -j"$jobs"
}

# Every shard of the suites waits on the simulated MIDI line much of its time,
# so two a processor run at once. The tests that show windows need a display,
# as users have one: a virtual X server serves the whole suite. Two runs
# started at once would both take the first free display and one would fail,
# so each starts its search at a display number of its own; the server does
# not reset when its last client leaves (scripts/xvfb-lib.sh says why).
virtual_display=(xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24 -noreset")

sanitized_suite()
{
    local ctest_runner=("${virtual_display[@]}")
    local ctest_jobs=$((2 * jobs))
    GTEST_FILTER='-AppWindow.*' run_ctest build-asan
}

thread_suite()
{
    local ctest_jobs=$((2 * jobs))
    GTEST_FILTER='*Threads.*' run_ctest build-tsan
}

thread_build()
{
    cmake -S . -B build-tsan "${configure_args[@]}" -DCQS_TSAN=ON -DCQS_APP=OFF >/dev/null
    cmake --build build-tsan -j"$jobs"
}

# The users' build compiles the application, the plug-ins and the tests of
# the application's window (with g++, as a build of your own compiles them),
# and runs those tests: the sanitized suite ran every other test, and the
# other test folders would only be compiled once more.
user_build()
{
    configure_user_build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCQS_BENCH=OFF
    cmake --build "$user_build_dir" -j"$jobs" --target VelmoranCadraQS cqs_plugin_All tests_app cqs_simulator_peer
}

user_suite()
{
    local ctest_runner=("${virtual_display[@]}")
    local ctest_jobs=$((2 * jobs))
    GTEST_FILTER='AppWindow.*' run_ctest "$user_build_dir" -R '^tests_app-'
}

fuzz_targets()
{
    local pids=() names=() rc=0
    for target in build-asan/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        mkdir -p "build-asan/corpus/$(basename "$target")"
        "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 -print_final_stats=1 \
            "build-asan/corpus/$(basename "$target")" >"build-asan/$(basename "$target").log" 2>&1 &
        pids+=($!)
        names+=("$(basename "$target")")
    done
    if ((${#pids[@]} == 0)); then
        echo "no fuzz target was built"
        failed=$((failed + 1))
        return 1
    fi
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz ${names[$i]}: no findings in ${fuzz_seconds} s"
            passed=$((passed + 1))
        else
            echo "fuzz ${names[$i]}: FINDING"
            tail -n 60 "build-asan/${names[$i]}.log"
            failed=$((failed + 1))
            rc=1
        fi
    done
    return $rc
}

lv2_host_check() # build-dir
{
    if bash scripts/lv2-host-check.sh "$1/plugins/LV2/VelmoranCadraQS.lv2"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        return 1
    fi
}

vst3_ardour_check() # build-dir
{
    if bash scripts/vst3-ardour-check.sh "$1/plugins/VST3/VelmoranCadraQS.vst3" "$1/tests/cqs_simulator_peer"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        return 1
    fi
}

if stage "sanitized build (address, undefined; application, plug-ins, fuzz targets)" sanitized_build; then
    stage "sanitized suite" sanitized_suite || status=1
    stage "LV2 tools and host (lv2ls, lv2info, jalv)" lv2_host_check build-asan || status=1
    stage "fuzz targets" fuzz_targets || status=1
else
    status=1
    failed=$((failed + 1))
fi
if stage "user build (g++, optimised; application, plug-ins, window tests)" user_build; then
    stage "window tests of the user build" user_suite || status=1
    # jalv's window cannot start with the sanitizer's runtime preloaded: the
    # users' bundle is judged by the host's window too.
    stage "LV2 host with its window, user build" lv2_host_check "$user_build_dir" || status=1
    # Ardour's processes cannot start with the sanitizer's runtime preloaded:
    # the users' VST3 bundle is the one judged in Ardour.
    stage "VST3 in Ardour (ardour7-lua, Dummy engine), user build" vst3_ardour_check "$user_build_dir" || status=1
else
    status=1
    failed=$((failed + 1))
fi
# Test suites named ...Threads exercise the MIDI threads; they run once more under TSan.
if grep -rqsE 'TEST(_F|_P)?\([A-Za-z_]*Threads,' tests/; then
    if stage "thread build (thread sanitizer)" thread_build; then
        stage "thread suite" thread_suite || status=1
    else
        status=1
        failed=$((failed + 1))
    fi
fi

echo "=== timings"
printf '%s\n' "${timings[@]}"
echo "total: ${passed} passed, ${failed} failed, ${skipped} skipped"
# The failed tests again at the very end, where a shortened log still shows them.
printf '%s\n' ${failures[@]+"${failures[@]}"}
exit $status
