#!/usr/bin/env bash
# Makes the README's pictures: the scripted player reaches each screen on the
# demo disks by keys (disabled tests in tests/playthrough, fixed seeds) under
# Xvfb with Mesa's software renderer, and the 280 by 192 screens are written
# twice their size to docs/screenshots/. The same sources give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=${TAVELON_JOBS:-$(nproc)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELON_TESTS=ON >/dev/null
cmake --build build -j "$jobs" --target test_playthrough tavelon_data

raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
TAVELON_SCREENSHOTS_DIR="$raw" LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    build/tests/test_playthrough --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*'
python3 scripts/png_scale.py 2 "$raw" docs/screenshots
