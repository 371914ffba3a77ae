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
        char byte = 0;
        bool drawn = child > 0 && read(pipe_fds[0], &byte, 1) == 1;
        state.SetIterationTime(bench_wall_seconds() - start);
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
    // The game's own start, sound device included.
    if (!game_startup())
        return 1;
    game_step(BENCH_DT);                     // the loading screen
    game_step(LOADING_SECONDS);              // its wait over: the title is entered
    game_step(BENCH_DT);                     // the title's first frame
    window_swap();
    char byte = 1;
    bool reported = write(report_fd, &byte, 1) == 1;
    game_shutdown();
    return reported ? 0 : 1;
}
