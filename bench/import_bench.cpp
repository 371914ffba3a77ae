// The import: the disk check and the whole load with its textures, as the
// loading screen runs them, and each decoder alone on the demo disks' files.
#include "bench.hpp"

#include "diskdata/decoders.hpp"
#include "diskdata/diskdata.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

void import_whole()
{
    // The disk check, then the load, in the order the loading screen runs them.
    gamedata_validate();
    gamedata_load();
}

void BM_import_whole(benchmark::State &state)
{
    if (!bench_game_up()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // Silenced around the whole loop, since the import traces to standard output on every
    // iteration.
    bench_quiet_begin();
    for (auto _ : state) {
        // The reset is left out of the timing, so each iteration measures only an import into
        // tables as a fresh process has them.
        state.PauseTiming();
        bench_import_reset();
        state.ResumeTiming();
        import_whole();
    }
    bench_quiet_end();
}
BENCHMARK(BM_import_whole)->Name("import/whole")->Unit(benchmark::kMicrosecond);

// The two images held for the decoder benchmarks.
struct Disks {
    // Member initialisers run before the constructor body, so both buffers exist when the images
    // are read into them.
    uint8_t *program = disk_image_alloc();
    uint8_t *player = disk_image_alloc();
    Disks()
    {
        disk_image_read(GAMEDATA_DISK1_FILE, program);
        disk_image_read(GAMEDATA_DISK2_FILE, player);
    }
    ~Disks()
    {
        std::free(program);
        std::free(player);
    }
};

// The string slots and drawings as the import left them; the decoder
// benchmarks write over them, and the frames after them need them back.
struct KeepImported {
    // Static storage shared by every KeepImported; decode_file keeps one alive at a time, so the
    // copies are not overwritten while in use.
    static char strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];
    static Drawing drawings[DRAWING_SLOTS];
    // The counts are captured at construction, together with the tables in the constructor.
    int string_count = basic_string_count;
    int drawings_made = drawing_count;
    KeepImported()
    {
        std::memcpy(strings, basic_strings, sizeof strings);
        std::memcpy(drawings, drawing_slots, sizeof drawings);
    }
    // Runs on every return from decode_file, the skipped one included, so later frame benchmarks
    // see the imported strings and drawings.
    ~KeepImported()
    {
        std::memcpy(basic_strings, strings, sizeof strings);
        std::memcpy(drawing_slots, drawings, sizeof drawings);
        basic_string_count = string_count;
        drawing_count = drawings_made;
    }
};
char KeepImported::strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];
Drawing KeepImported::drawings[DRAWING_SLOTS];

// Runs `decode` on one file of a disk per iteration.
template <typename Decode>
void decode_file(benchmark::State &state, bool player_disk, const char *name, Decode decode)
{
    // Declared before the disks, so it is destroyed after them and the restore is the last step.
    KeepImported keep;
    Disks disks;
    FileData *file = disk_read_file(player_disk ? disks.player : disks.program, name);
    if (!file) {
        state.SkipWithError("file missing on the demo disks");
        return;
    }
    for (auto _ : state)
        decode(file);
    // For example 1000 iterations over an 8192-byte file report 8192000 bytes, shown as a rate per
    // second.
    state.SetBytesProcessed((int64_t)state.iterations() * file->length);
    disk_file_free(file);
}

void BM_decode_picture(benchmark::State &state)
{
    decode_file(state, false, "PIC.VELDROSKA", [](FileData *file) {
        ImageRecord record{};
        hires_decode_picture(file->data, file->length, &record);
        benchmark::DoNotOptimize(record.pixels);
        // Freed every iteration so memory does not grow across the loop.
        hires_image_free_pixels(&record);
    });
}
BENCHMARK(BM_decode_picture)->Name("import/decode/picture")->Unit(benchmark::kMicrosecond);

void BM_decode_tiles(benchmark::State &state)
{
    decode_file(state, false, "KORGLYPHS", [](FileData *file) {
        ImageRecord record{};
        tiles_decode(file->data, file->length, &record);
        benchmark::DoNotOptimize(record.pixels);
        hires_image_free_pixels(&record);
    });
}
BENCHMARK(BM_decode_tiles)->Name("import/decode/tiles")->Unit(benchmark::kMicrosecond);

void BM_decode_atlas(benchmark::State &state)
{
    // The largest atlas, drawn as the import draws it.
    decode_file(state, false, "VOI.GLYPHS", [](FileData *file) {
        ShapeTable table{};
        ImageRecord record{};
        // When parsing fails the record stays zero-initialised, and the free calls below still run
        // on it.
        if (shapes_parse(file->data, file->length, &table))
            shapes_render(&table, &record, 24, 24, 12, 12, 1);
        benchmark::DoNotOptimize(record.pixels);
        hires_image_free_pixels(&record);
        shapes_free(&table);
    });
}
BENCHMARK(BM_decode_atlas)->Name("import/decode/atlas")->Unit(benchmark::kMicrosecond);

void BM_decode_strings(benchmark::State &state)
{
    // The strings decoder traces to standard output, so the whole benchmark runs quiet.
    bench_quiet_begin();
    decode_file(state, false, "FLD STEP", [](FileData *file) {
        // Reset every iteration so each run fills the slots from the first one rather than after
        // the previous run's strings.
        basic_string_count = 0;
        basic_program_data_strings(file->data, file->length);
    });
    bench_quiet_end();
}
BENCHMARK(BM_decode_strings)->Name("import/decode/strings")->Unit(benchmark::kMicrosecond);

void BM_decode_dump(benchmark::State &state)
{
    decode_file(state, true, "BTABLE", [](FileData *file) { basic_import_dump(file->data, file->length); });
}
BENCHMARK(BM_decode_dump)->Name("import/decode/dump")->Unit(benchmark::kMicrosecond);

void BM_decode_drawings(benchmark::State &state)
{
    decode_file(state, false, "GRP1", [](FileData *file) {
        // Reset likewise, so every iteration loads into the same slots instead of running out of
        // them.
        drawing_count = 0;
        drawing_load_payload("GRP1", file->data, file->length);
    });
}
BENCHMARK(BM_decode_drawings)->Name("import/decode/drawings")->Unit(benchmark::kMicrosecond);

}

int bench_import_once()
{
    // The window and font only: the import itself is what callgrind counts.
    if (!window_init())
        return 1;
    if (!window_load_font()) {
        window_shutdown();
        return 1;
    }
    // Cleared first, so this one import runs on empty tables.
    bench_import_reset();
    bench_quiet_begin();
    import_whole();
    bench_quiet_end();
    // Read before the second reset clears it.
    int loaded = gamedata_loaded;
    // The textures are freed while the window still exists, before window_shutdown.
    bench_import_reset();
    text_destroy(&loading_text);
    window_shutdown();
    // Exit status 0 only when the load marked the data loaded.
    return loaded ? 0 : 1;
}
