#!/usr/bin/env bash
# Sets everything up, builds the application and starts it. The build is the
# one the test command tests (scripts/build-lib.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-lib.sh
bash scripts/setup.sh
use_build_tools
configure_user_build
cmake --build "$user_build_dir" --target VelmoranCadraQS -j"$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$user_build_dir/VelmoranCadraQS"
fi
exec "$user_build_dir/VelmoranCadraQS"
