// The loading screen's states besides the plain success: a failed check
// stays on screen, an import that cannot get its buffers says so, a pair
// without "BTABLE" plays on with empty tables, and a short image reads as
// the same image padded with zeros.
#include "loading_support.hpp"

#include "shell/shell.hpp"

namespace {

TEST_F(GameTest, AFailedCheckStaysOnScreenAndImportsNothing)
{
    harness_write_file("player.dsk", demo_pair().player.bytes);
    std::string trace = start_game_tracing();
    EXPECT_EQ(trace, "");
    harness_step(1.0f, 10);
    EXPECT_EQ(loading_line_on_screen(), "'program.dsk' not found!");
    EXPECT_EQ(scene_current.update, loading_scene.update);
    EXPECT_FALSE(gamedata_loaded);
    EXPECT_EQ(basic_string_count, 0);
    EXPECT_EQ(gamedata_images[IMAGE_BLACK].texture, 0u);
}

TEST_F(GameTest, AnImportWithoutItsBuffersShowsAFailureNotTheBanner)
{
    write_demo_pair();
    for (int successes : {0, 1, 2, 3}) {
        SCOPED_TRACE(successes);
        gamedata_state_reset();
        testing::internal::CaptureStdout();
        // The check takes the first two buffers, the import the next two.
        disk_image_fail_after(successes);
        ASSERT_TRUE(harness_game_start());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        disk_image_fail_after(-1);
        EXPECT_EQ(loading_line_on_screen(), "Failed to allocate memory for disks!");
        EXPECT_FALSE(gamedata_loaded);
        harness_step(1.0f, 5);
        EXPECT_EQ(scene_current.update, loading_scene.update);
        harness_game_stop();
    }
}

TEST_F(GameTest, WithoutTheVariableDumpTheGameGoesOnWithEmptyTables)
{
    DiskImage player = demo_pair().player;
    diskwriter_find_entry(player, "BTABLE")[0] = 255;
    harness_write_file("program.dsk", demo_pair().program.bytes);
    harness_write_file("player.dsk", player.bytes);
    std::string trace = start_game_tracing();
    expect_same_trace(trace, diskwriter_trace(demo_strings_slots(demo_strings())));
    EXPECT_EQ(loading_line_on_screen(), GAMEDATA_BANNER);
    EXPECT_TRUE(gamedata_loaded);
    for (const NameList &list : name_lists)
        EXPECT_EQ(list.count, 0);
    EXPECT_EQ(monster_table, nullptr);
    EXPECT_STREQ(monster_record(12).name, "");
    EXPECT_EQ(basic_view_frames[0][1], 0);
    EXPECT_EQ(drawing_count, 0);
    for (const Drawing &d : drawing_slots)
        EXPECT_EQ(d.line_count, 0);
    // Everything else came in as usual.
    EXPECT_NE(gamedata_images[IMAGE_TITLE].texture, 0u);
    EXPECT_EQ(town_map[5][4], 3);
    EXPECT_EQ(world_terrain[0][40][40], 0x10);
    harness_step(1.0f, 3);
    EXPECT_EQ(scene_current.update, title_scene.update);
}

// The outcome of a start with the given images: the line and the trace.
std::pair<std::string, std::string> outcome(const std::vector<uint8_t> &program, const std::vector<uint8_t> &player)
{
    harness_write_file("program.dsk", program);
    harness_write_file("player.dsk", player);
    std::string trace = start_game_tracing();
    std::string line = loading_message;
    std::string slots;
    for (int i = 0; i < basic_string_count; i++)
        slots += std::string(basic_strings[i]) + "\n";
    harness_game_stop();
    return {line, trace + slots};
}

TEST_F(GameTest, AShortImageReadsAsTheSameImagePaddedWithZeros)
{
    // Cut where files of both disks lie: disk 1 loses part of its last
    // tracks, disk 2 only data that the check does not look at.
    const auto whole = outcome(demo_pair().program.bytes, demo_pair().player.bytes);
    bool cut_something = false;
    for (size_t keep : {size_t(130000), size_t(140000)}) {
        SCOPED_TRACE(keep);
        std::vector<uint8_t> cut(demo_pair().program.bytes.begin(), demo_pair().program.bytes.begin() + (long)keep);
        std::vector<uint8_t> padded = cut;
        padded.resize(DISK_IMAGE_BYTES, 0);
        auto shortened = outcome(cut, demo_pair().player.bytes);
        auto zeroed = outcome(padded, demo_pair().player.bytes);
        EXPECT_EQ(shortened.first, zeroed.first);
        expect_same_trace(shortened.second, zeroed.second);
        EXPECT_NE(shortened.first, "'program.dsk' not found!");
        cut_something |= shortened != whole;
    }
    EXPECT_TRUE(cut_something);
}

}
