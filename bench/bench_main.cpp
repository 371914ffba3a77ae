// The benchmark program. With no mode argument it runs Google Benchmark
// (take --benchmark_filter=REGEX for one group: import, startup, frame);
// the modes below run one thing in a process of their own for the tools
// that scripts/bench.sh wraps around it:
//   --import-once        one import, for callgrind's instruction count
//   --tour               every scene of the frame table, for heaptrack
//   --startup-probe FD   used by the start-up benchmark itself
#include "bench.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void bench_register_frames();                // frame_bench.cpp

namespace {

constexpr int TOUR_FRAMES = 120;             // two seconds in each state

int run_in_data_dir(int (*run)())
{
    if (!bench_enter_data_dir())
        return 1;
    int status = run();
    bench_leave_data_dir();
    return status;
}

int tour()
{
    if (!bench_game_up())
        return 1;
    bench_tour(TOUR_FRAMES);
    bench_game_stop();
    return 0;
}

}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--import-once") == 0)
        return run_in_data_dir(bench_import_once);
    if (argc == 2 && std::strcmp(argv[1], "--tour") == 0)
        return run_in_data_dir(tour);
    if (argc == 3 && std::strcmp(argv[1], "--startup-probe") == 0)
        return bench_startup_probe(std::atoi(argv[2]));   // in the parent's data directory

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench_register_frames();
    if (!bench_enter_data_dir())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench_game_stop();
    bench_leave_data_dir();
    benchmark::Shutdown();
    return 0;
}
