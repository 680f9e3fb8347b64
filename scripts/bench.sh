#!/usr/bin/env bash
# Sets everything up, builds the benchmarks in the build users run (build/,
# scripts/build-lib.sh) and runs them on a virtual display with a black root
# window, which the cold-start benchmark watches for the first painted frame.
# Arguments go to Google Benchmark, e.g. --benchmark_filter=ColdStart.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-lib.sh
bash scripts/setup.sh
use_build_tools
configure_user_build -DCQS_BENCH=ON
cmake --build "$user_build_dir" --target cqs_bench -j"$(nproc)"
exec xvfb-run -a -s "-screen 0 1280x1024x24 -br" "$user_build_dir/bench/cqs_bench" "$@"
