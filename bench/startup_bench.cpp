// Start-up: from the start of a new process to the title's first frame on
// the screen. The probe is this program run again in a mode of its own; the
// loading screen's two seconds are skipped with one long frame.
#include "bench.hpp"

#include "game.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr float LOADING_SECONDS = 2.0f;

// What the probe sends back, on the monotonic clock every process shares:
// its entry, the end of game_startup and the title's frame on the screen.
struct ProbeTimes {
    double main, started, drawn;
};

// Milliseconds, shown as the average over the iterations.
void add_average(benchmark::State &state, const char *name, double seconds)
{
    benchmark::Counter &counter = state.counters[name];
    counter.value += 1e3 * seconds;
    counter.flags = benchmark::Counter::kAvgIterations;
}

void BM_startup(benchmark::State &state)
{
    for (auto _ : state) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        double start = bench_wall_seconds();
        pid_t child = fork();
        if (child == 0) {
            close(pipe_fds[0]);
            int null_fd = open("/dev/null", O_WRONLY);
            dup2(null_fd, STDOUT_FILENO);
            dup2(null_fd, STDERR_FILENO);
            std::string fd = std::to_string(pipe_fds[1]);
            execl("/proc/self/exe", "tavelon_bench", "--startup-probe", fd.c_str(), (char *)nullptr);
            _exit(127);
        }
        close(pipe_fds[1]);
        ProbeTimes times{};
        bool drawn = child > 0 && read(pipe_fds[0], &times, sizeof times) == (ssize_t)sizeof times;
        state.SetIterationTime(bench_wall_seconds() - start);
        if (drawn) {
            add_average(state, "to_main_ms", times.main - start);
            add_average(state, "startup_call_ms", times.started - times.main);
            add_average(state, "first_frames_ms", times.drawn - times.started);
        }
        close(pipe_fds[0]);
        int status = 0;
        if (child > 0)
            waitpid(child, &status, 0);
        if (!drawn) {
            state.SkipWithError("the probe drew no frame");
            return;
        }
    }
}
BENCHMARK(BM_startup)->Name("startup/title_frame")->UseManualTime()->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}

int bench_startup_probe(int report_fd)
{
    ProbeTimes times{};
    times.main = bench_wall_seconds();
    // The game's own start, sound device included.
    if (!game_startup())
        return 1;
    times.started = bench_wall_seconds();
    game_step(BENCH_DT);                     // the loading screen
    game_step(LOADING_SECONDS);              // its wait over: the title is entered
    game_step(BENCH_DT);                     // the title's first frame
    window_swap();
    times.drawn = bench_wall_seconds();
    bool reported = write(report_fd, &times, sizeof times) == (ssize_t)sizeof times;
    game_shutdown();
    return reported ? 0 : 1;
}
