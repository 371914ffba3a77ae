#!/usr/bin/env bash
# Builds the benchmark program in a release build and runs it under Xvfb.
#   scripts/bench.sh            every group: import, startup, frame, then the
#                               import's instruction count (callgrind) and the
#                               heap's peak over a tour of the scenes (heaptrack)
#   scripts/bench.sh FILTER     only the benchmarks whose names match the
#                               regular expression FILTER; "import" also runs
#                               the instruction count, "memory" only the heap tour
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

filter=${1:-}
dir=build-bench
jobs=${TAVELON_JOBS:-$(nproc)}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTAVELON_TESTS=OFF -DTAVELON_BENCH=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target tavelon_bench
bench=$PWD/$dir/bench/tavelon_bench

export LIBGL_ALWAYS_SOFTWARE=1
under_x() { xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"; }
wants() { [ -z "$filter" ] || [[ $1 =~ $filter ]]; }

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"

if [ "$filter" != memory ]; then
    under_x "$bench" ${filter:+--benchmark_filter="$filter"}
fi

tmp=$(mktemp -d /tmp/tavelon-bench-tools-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

if wants import/whole; then
    # Instructions are repeatable where times are not: the disk check and the
    # load, textures included, counted once in a process of their own.
    under_x valgrind --tool=callgrind --callgrind-out-file="$tmp/callgrind.out" \
        --toggle-collect='gamedata_validate()' --toggle-collect='gamedata_load()' \
        "$bench" --import-once >/dev/null 2>"$tmp/callgrind.log" \
        || { cat "$tmp/callgrind.log" >&2; exit 1; }
    count=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$tmp/callgrind.log")
    printf 'import/instructions  %s (goal: under 4,000,000)\n' "$count"
fi

if wants memory; then
    # The heap at its peak over the tour, split into what the game allocates
    # itself and what the GL driver, X and the other system libraries do.
    under_x heaptrack -o "$tmp/heap" "$bench" --tour >/dev/null 2>"$tmp/heaptrack.log" \
        || { cat "$tmp/heaptrack.log" >&2; exit 1; }
    heaptrack_print -f "$tmp"/heap.* --print-flamegraph "$tmp/peak.stacks" \
        --flamegraph-cost-type peak >/dev/null
    python3 scripts/heap_split.py "$bench" "$tmp/peak.stacks"
fi
