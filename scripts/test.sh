#!/usr/bin/env bash
# Builds the game and its tests twice, plain and with AddressSanitizer +
# UndefinedBehaviorSanitizer, and runs the whole suite with both under Xvfb;
# then runs every fuzz target briefly (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=${TAVELON_JOBS:-$(nproc)}   # TAVELON_JOBS caps the parallel jobs on a shared machine
run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    # -noreset: the server would otherwise reset whenever its last client
    # leaves, and refuse the next test's window while it does.
    (cd "$dir" && xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        ctest --output-on-failure -j "$jobs" --timeout 600)
}

# The leak check's scan of dynamic TLS can crash on the stale entries an
# unloaded GL driver leaves behind (GCC 12's sanitizers with glibc 2.36), at
# random with the binary's layout: leave that scan out, leaks are still found.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Mesa's software renderer gives a 4.5 compatibility context under Xvfb.
export LIBGL_ALWAYS_SOFTWARE=1

# The plain build compiles the benchmark program too (scripts/bench.sh runs it), so it keeps building.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELON_TESTS=ON -DTAVELON_BENCH=ON
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVELON_SANITIZE=ON -DTAVELON_TESTS=ON
echo "All tests passed in both builds."
# A smoke run; the long one is scripts/fuzz.sh with more seconds.
env -u ASAN_OPTIONS -u UBSAN_OPTIONS bash scripts/fuzz.sh "${TAVELON_FUZZ_SECONDS:-15}"
