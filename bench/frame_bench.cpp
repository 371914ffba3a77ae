// One frame of update and draw per iteration (the buffer swap left out), for
// every scene of bench_scenes in its steady state and, where the line gives a
// hook, in its heaviest. The time reported is the main thread's CPU time.
#include "bench.hpp"

#include "game.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void frame_bench(benchmark::State &state, const BenchScene *entry, bool heavy)
{
    if (!bench_game_up()) {
        state.SkipWithError("the game did not start");
        return;
    }
    bench_scene_enter(*entry);
    for (auto _ : state) {
        // A scene that leaves on its own (the title after its three seconds)
        // is entered again; the time of that is not counted.
        if (!bench_scene_is_current(*entry))
            bench_scene_enter(*entry);
        if (heavy)
            entry->heavy();
        window_poll_events();
        double start = bench_thread_seconds();
        game_step(BENCH_DT);
        state.SetIterationTime(bench_thread_seconds() - start);
        window_swap();
    }
}

// The unit every screen is drawn from: one 40-character text, one draw call.
// Sixteen draws a frame, swapped out of the timing, so the driver's command
// queue behaves as in a real frame.
void BM_text_draw(benchmark::State &state)
{
    if (!bench_game_up()) {
        state.SkipWithError("the game did not start");
        return;
    }
    constexpr int DRAWS = 16;
    TextObject text{};
    text_create(&text, "A LINE OF FORTY CHARACTERS ON THE SCREEN");
    double total = 0.0;
    for (auto _ : state) {
        window_clear();
        double start = bench_thread_seconds();
        for (int i = 0; i < DRAWS; i++)
            text_draw(&text, 0.0f, (float)(GLYPH_HEIGHT * i));
        double spent = bench_thread_seconds() - start;
        state.SetIterationTime(spent);
        total += spent;
        window_swap();
    }
    state.counters["per_draw_us"] = 1e6 * total / ((double)state.iterations() * DRAWS);
    text_destroy(&text);
}
BENCHMARK(BM_text_draw)->Name("frame/sixteen_text_draws")->UseManualTime()->Unit(benchmark::kMicrosecond);

}

void bench_register_frames()
{
    for (int s = 0; s < bench_scene_count; s++) {
        const BenchScene *entry = &bench_scenes[s];
        std::string name = std::string("frame/") + entry->name;
        benchmark::RegisterBenchmark((name + "/steady").c_str(), frame_bench, entry, false)
            ->UseManualTime()->Unit(benchmark::kMicrosecond);
        if (entry->heavy)
            benchmark::RegisterBenchmark((name + "/heavy").c_str(), frame_bench, entry, true)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
}
