#!/usr/bin/env bash
# Sets everything up, builds the system and runs the whole test suite: the
# normal build, the same suite under AddressSanitizer and UndefinedBehavior-
# Sanitizer, the threaded tests under ThreadSanitizer, and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
fuzz_seconds=${CQS_FUZZ_SECONDS:-60}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

# A compiler cache inside the build folder lets the sanitized build take JUCE's
# objects from the normal build.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_DIR="$PWD/build/.ccache" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=5G
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

passed=0
failed=0
timings=()

run_ctest() # build-dir [ctest args...]
{
    local dir=$1
    shift
    local log
    log=$(mktemp)
    local rc=0
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600 "$@") 2>&1 | tee "$log" || rc=$?
    local line
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [ -n "$line" ]; then
        local total bad
        total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
        bad=$(sed -E 's/.*tests passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    elif [ $rc -ne 0 ]; then
        failed=$((failed + 1))
    fi
    rm -f "$log"
    return $rc
}

stage() # name command...
{
    local name=$1
    shift
    local start=$SECONDS
    echo "=== ${name}"
    local rc=0
    "$@" || rc=$?
    timings+=("${name}: $((SECONDS - start)) s")
    return $rc
}

normal_suite()
{
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    cmake --build build -j"$jobs"
    run_ctest build
}

sanitized_suite()
{
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCQS_SANITIZE=ON -DCQS_APP=OFF "${launcher[@]}" >/dev/null
    cmake --build build-asan -j"$jobs"
    run_ctest build-asan
}

thread_suite()
{
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCQS_TSAN=ON -DCQS_APP=OFF >/dev/null
    cmake --build build-tsan -j"$jobs"
    run_ctest build-tsan -R 'Threads\.'
}

fuzz_suite()
{
    if ! command -v clang++ >/dev/null; then
        echo "clang++ not found: fuzz targets skipped"
        return 0
    fi
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCQS_FUZZ=ON >/dev/null
    cmake --build build-fuzz -j"$jobs"
    local pids=() names=() rc=0
    for target in build-fuzz/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        mkdir -p "build-fuzz/corpus/$(basename "$target")"
        "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 -print_final_stats=1 \
            "build-fuzz/corpus/$(basename "$target")" >"build-fuzz/$(basename "$target").log" 2>&1 &
        pids+=($!)
        names+=("$(basename "$target")")
    done
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz ${names[$i]}: no findings in ${fuzz_seconds} s"
            passed=$((passed + 1))
        else
            echo "fuzz ${names[$i]}: FINDING"
            tail -n 60 "build-fuzz/${names[$i]}.log"
            failed=$((failed + 1))
            rc=1
        fi
    done
    return $rc
}

status=0
stage "normal suite" normal_suite || status=1
stage "sanitized suite (address, undefined)" sanitized_suite || status=1
# Test suites named ...Threads exercise the MIDI threads; they run once more under TSan.
if grep -rqsE 'TEST(_F)?\([A-Za-z]*Threads,' tests/; then
    stage "thread suite (thread sanitizer)" thread_suite || status=1
fi
stage "fuzz targets" fuzz_suite || status=1

echo "=== timings"
printf '%s\n' "${timings[@]}"
echo "total: ${passed} passed, ${failed} failed"
exit $status
