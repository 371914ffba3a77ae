// The working directory, the one game start, quiet standard output and the
// clocks of the benchmark program.
#include "bench.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "game.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string bench_previous_dir;
// Empty while no temporary directory is entered; bench_leave_data_dir does nothing then, so a
// second call is harmless.
std::string bench_dir;
// Makes game_startup run at most once per process however many benchmarks call bench_game_up;
// bench_game_stop clears it.
bool bench_started = false;
// -1 while standard output is not redirected, which turns bench_quiet_end into a flush only.
int bench_saved_stdout = -1;

double clock_seconds(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    // For example 2 s and 500000000 ns give 2.5 seconds.
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

}

bool bench_enter_data_dir()
{
    // mkdtemp fills in the XXXXXX in place, so after it the array holds the new directory's path.
    char pattern[] = "/tmp/tavelon-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    bench_dir = pattern;
    bench_previous_dir = fs::current_path().string();
    std::error_code error;
    for (const char *name : {"font.bin", "audio.bin", "program.dsk", "player.dsk"}) {
        fs::copy_file(std::string(TAVELON_DATA_DIR) + "/" + name, bench_dir + "/" + name, error);
        if (error) {
            std::fprintf(stderr, "bench: cannot copy %s: %s\n", name, error.message().c_str());
            return false;
        }
    }
    // Only reached after all four files are copied; a failed copy returns with the working
    // directory unchanged.
    fs::current_path(bench_dir);
    return true;
}

void bench_leave_data_dir()
{
    if (bench_dir.empty())
        return;
    fs::current_path(bench_previous_dir);
    std::error_code ignored;
    fs::remove_all(bench_dir, ignored);
    bench_dir.clear();
}

bool bench_game_up()
{
    if (bench_started)
        return true;
    // The mixer is pulled by nobody here; no device keeps the figures free
    // of the sound thread.
    audio_test_no_device(2, 48000);
    bench_quiet_begin();
    // Only a return of exactly 1 counts as started.
    bench_started = game_startup() == 1;
    bench_quiet_end();
    return bench_started;
}

void bench_game_stop()
{
    if (bench_started)
        game_shutdown();
    bench_started = false;
}

void bench_quiet_begin()
{
    // Flushed first so text already buffered still reaches the real output and not /dev/null.
    std::fflush(stdout);
    bench_saved_stdout = dup(STDOUT_FILENO);
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) {
        dup2(null_fd, STDOUT_FILENO);
        close(null_fd);
    }
}

void bench_quiet_end()
{
    // Flushed before the swap back so the quiet part's buffered text goes to /dev/null, not later
    // to the terminal.
    std::fflush(stdout);
    if (bench_saved_stdout < 0)
        return;
    dup2(bench_saved_stdout, STDOUT_FILENO);
    close(bench_saved_stdout);
    bench_saved_stdout = -1;
}

void bench_import_reset()
{
    // Textures go first, then the tables are zeroed; clearing gamedata_loaded last leaves the
    // import state as before any load.
    gamedata_free_textures();
    std::memset(gamedata_images, 0, sizeof gamedata_images);
    std::memset(basic_strings, 0, sizeof basic_strings);
    basic_string_count = 0;
    basic_dump_clear();
    std::memset(drawing_slots, 0, sizeof drawing_slots);
    drawing_count = 0;
    gamedata_loaded = false;
}

double bench_thread_seconds()
{
    return clock_seconds(CLOCK_THREAD_CPUTIME_ID);
}

double bench_wall_seconds()
{
    return clock_seconds(CLOCK_MONOTONIC);
}
