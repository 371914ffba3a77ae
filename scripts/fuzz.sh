#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz) and runs each for
# SECONDS (default 60), one after the other, from seeds made out of the demo
# disks, our sound bank and a save of our own. Found inputs stay in
# build-fuzz/corpus/<target> between runs; every input that once crashed a
# target is kept in fuzz/regressions/<target> and read in each run. The
# first crash, leak or timeout stops the run and names the reproducer;
# replay it with
#   build-fuzz/fuzz/fuzz_<target> <reproducer>
# FUZZ_TARGETS="disk save" picks targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${TAVELON_JOBS:-$(nproc)}
all_targets="disk basic_strings var_dump graphics drawing maps bank save"
targets=${FUZZ_TARGETS:-$all_targets}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVELON_TESTS=OFF -DTAVELON_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_seeds $(printf ' fuzz_%s' $targets)

# Absolute: the targets work in a scratch directory of their own.
corpus=$PWD/build-fuzz/corpus
artifacts=$PWD/build-fuzz/artifacts
mkdir -p "$corpus" "$artifacts"
build-fuzz/fuzz/fuzz_seeds build-fuzz/data "$corpus/seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in $targets; do
    mkdir -p "$corpus/$t" "$corpus/seeds/$t"
    echo "== fuzz_$t for ${seconds}s"
    log=build-fuzz/fuzz_$t.log
    if ! build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$artifacts/$t-" \
            "$corpus/$t" "$corpus/seeds/$t" $(ls -d "$PWD/fuzz/regressions/$t" 2>/dev/null) >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$t failed; reproducer: $(ls -t "$artifacts"/"$t"-* 2>/dev/null | head -n 1)" >&2
        exit 1
    fi
    grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec' "$log" || true
done
echo "Every fuzz target ran ${seconds}s with no failure."
