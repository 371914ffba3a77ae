// PLAYER.BIN: the golden layout, the checked load and the atomic save.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "scenes.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

constexpr int RECORD_AT = 28;
constexpr int OBJECTS_AT = 372;
constexpr int TAIL_AT = 29956;

uint32_t word_at(const std::vector<uint8_t> &bytes, int offset)
{
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16
         | (uint32_t)bytes[offset + 3] << 24;
}

// Every word distinct, every index field at the top of its range, the floats
// with awkward bit patterns, and bytes in word 85 that show its layout.
PlayerRecord distinctive_record()
{
    PlayerRecord r;
    uint32_t *words = reinterpret_cast<uint32_t *>(&r);
    for (int w = 0; w < PLAYER_RECORD_WORDS; w++)
        words[w] = 0x5A000000u + (uint32_t)w * 0x00010203u;
    r.race = 4;
    r.type = 4;
    std::memcpy(r.name, "Quillon Barrow\0\0", PLAYER_NAME_BYTES);
    r.food = 123.456f;
    r.world_x = 171;
    r.world_y = 171;
    r.game_time = -0.0f;
    r.vehicle = VEHICLE_SPACE_SHIP;
    r.armour_worn = 5;
    r.weapon_ready = 15;
    r.spell_ready = 10;
    r.ship_x = std::numeric_limits<float>::denorm_min();
    r.ship_y = -1.0e30f;
    r.docked = 1;
    r.docked_pad[0] = 0;
    r.docked_pad[1] = 0;
    r.docked_pad[2] = 0;
    return r;
}

void fill_world_objects()
{
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++)
            world_objects[y][x] = (uint8_t)(x * 7 + y * 13 + 1);
}

// Each test saves and loads in a fresh working directory of its own.
class SaveFileTest : public testing::Test {
protected:
    void SetUp() override { harness_enter_temp_dir(false); }
    void TearDown() override { harness_leave_temp_dir(); }
};

TEST_F(SaveFileTest, GoldenSaveLaysOutTheFileAndLoadsBack)
{
    const PlayerRecord saved = distinctive_record();
    player = saved;
    fill_world_objects();
    EXPECT_EQ(save_write(), 1);

    std::vector<uint8_t> file = harness_read_file("PLAYER.BIN");
    ASSERT_EQ(file.size(), 118708u);
    EXPECT_EQ(std::memcmp(file.data(), "--TAVELONMARCH--", 16), 0);
    EXPECT_EQ(std::memcmp(file.data() + 16, "\0v0.1.0\0\0\0\0\0\0\0", 12), 0);
    const uint32_t *words = reinterpret_cast<const uint32_t *>(&saved);
    for (int w = 0; w < PLAYER_RECORD_WORDS; w++)
        EXPECT_EQ(word_at(file, RECORD_AT + 4 * w), words[w]) << "word " << w;
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 8), 4u);                     // race
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 14), 0x42F6E979u);           // food 123.456
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 18), 0x80000000u);           // game time -0.0
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 85), 1u);                    // docked, three zeros
    EXPECT_EQ(file[RECORD_AT + 4 * 10], 'Q');
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++)
            ASSERT_EQ(file[OBJECTS_AT + y * 172 + x], (uint8_t)(x * 7 + y * 13 + 1)) << x << "," << y;
    for (std::size_t i = TAIL_AT; i < file.size(); i++)
        ASSERT_EQ(file[i], 0) << "offset " << i;
    EXPECT_FALSE(std::filesystem::exists("PLAYER.BIN.tmp"));

    std::memset(&player, 0, sizeof player);
    std::memset(world_objects, 0, sizeof world_objects);
    ASSERT_EQ(save_read(), 1);
    EXPECT_EQ(std::memcmp(&player, &saved, sizeof player), 0);
    EXPECT_EQ(std::memcmp(world_objects, file.data() + OBJECTS_AT, sizeof world_objects), 0);
}

TEST_F(SaveFileTest, LoadEndsTheNameAtItsSixteenthByte)
{
    player = distinctive_record();
    std::memcpy(player.name, "ABCDEFGHIJKLMNOP", PLAYER_NAME_BYTES);
    save_write();
    std::memset(&player, 0, sizeof player);
    ASSERT_EQ(save_read(), 1);
    EXPECT_STREQ(player.name, "ABCDEFGHIJKLMNO");
}

// Each refusal leaves the record and the layer exactly as they were.
TEST_F(SaveFileTest, RefusesDamagedFilesAndChangesNothing)
{
    player = distinctive_record();
    fill_world_objects();
    save_write();
    const std::vector<uint8_t> good = harness_read_file("PLAYER.BIN");
    ASSERT_EQ(good.size(), 118708u);

    auto set_word = [](std::vector<uint8_t> &bytes, int word, uint32_t value) {
        std::memcpy(bytes.data() + RECORD_AT + 4 * word, &value, 4);
    };
    auto set_float = [&](std::vector<uint8_t> &bytes, int word, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        set_word(bytes, word, bits);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        std::function<void(std::vector<uint8_t> &)> damage;
    };
    const Case cases[] = {
        {"wrong magic", [](auto &b) { b[3] = 'X'; }},
        {"version v0.1.1", [](auto &b) { b[22] = '1'; }},
        {"magic terminator", [](auto &b) { b[16] = '!'; }},
        {"version terminator", [](auto &b) { b[23] = '0'; }},
        {"empty file", [](auto &b) { b.clear(); }},
        {"short file", [](auto &b) { b.pop_back(); }},
        {"race 0", [&](auto &b) { set_word(b, 8, 0); }},
        {"race 5", [&](auto &b) { set_word(b, 8, 5); }},
        {"type 0", [&](auto &b) { set_word(b, 9, 0); }},
        {"type 5", [&](auto &b) { set_word(b, 9, 5); }},
        {"vehicle -1", [&](auto &b) { set_word(b, 19, (uint32_t)-1); }},
        {"vehicle 9", [&](auto &b) { set_word(b, 19, 9); }},
        {"armour 6", [&](auto &b) { set_word(b, 20, 6); }},
        {"armour -1", [&](auto &b) { set_word(b, 20, (uint32_t)-1); }},
        {"weapon 16", [&](auto &b) { set_word(b, 21, 16); }},
        {"weapon -1", [&](auto &b) { set_word(b, 21, (uint32_t)-1); }},
        {"spell 11", [&](auto &b) { set_word(b, 22, 11); }},
        {"spell -1", [&](auto &b) { set_word(b, 22, (uint32_t)-1); }},
        {"world x 172", [&](auto &b) { set_word(b, 15, 172); }},
        {"world x -1", [&](auto &b) { set_word(b, 15, (uint32_t)-1); }},
        {"world y 172", [&](auto &b) { set_word(b, 16, 172); }},
        {"world y -1", [&](auto &b) { set_word(b, 16, (uint32_t)-1); }},
        {"NaN food", [&](auto &b) { set_float(b, 14, nan); }},
        {"infinite game time", [&](auto &b) { set_float(b, 18, inf); }},
        {"NaN ship x", [&](auto &b) { set_float(b, 80, -nan); }},
        {"infinite ship y", [&](auto &b) { set_float(b, 81, -inf); }},
    };

    PlayerRecord before;
    std::memset(&before, 0xC3, sizeof before);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        harness_write_file("PLAYER.BIN", bytes);
        player = before;
        std::memset(world_objects, 0xEE, sizeof world_objects);

        testing::internal::CaptureStderr();
        EXPECT_EQ(save_read(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid save file format or version\n");
        EXPECT_EQ(std::memcmp(&player, &before, sizeof player), 0);
        EXPECT_EQ(world_objects[0][0], 0xEE);
        EXPECT_EQ(world_objects[171][171], 0xEE);
    }

    std::filesystem::remove("PLAYER.BIN");
    player = before;
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_read(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to open file for loading: ", 0), 0u);
    EXPECT_EQ(std::memcmp(&player, &before, sizeof player), 0);
}

TEST_F(SaveFileTest, LongerFileLoadsAndItsTailIsIgnored)
{
    player = distinctive_record();
    save_write();
    std::vector<uint8_t> bytes = harness_read_file("PLAYER.BIN");
    bytes.resize(bytes.size() + 100, 0xFF);
    harness_write_file("PLAYER.BIN", bytes);
    EXPECT_EQ(save_read(), 1);
}

// A save that cannot be finished reports on standard error and leaves the
// previous PLAYER.BIN whole, with no temporary file behind.
TEST_F(SaveFileTest, FailedSaveKeepsThePreviousOne)
{
    player = distinctive_record();
    save_write();
    const std::vector<uint8_t> old_save = harness_read_file("PLAYER.BIN");
    player.stats[STAT_COINS] = 999;

    // The temporary file cannot be created: its name is taken by a folder.
    std::filesystem::create_directory("PLAYER.BIN.tmp");
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_write(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to open file for saving: ", 0), 0u);
    EXPECT_EQ(harness_read_file("PLAYER.BIN"), old_save);
    std::filesystem::remove("PLAYER.BIN.tmp");

    // The disk takes only part of the file: the short write is noticed.
    struct rlimit limit_before;
    getrlimit(RLIMIT_FSIZE, &limit_before);
    struct rlimit small = {4096, limit_before.rlim_max};
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    int replaced = save_write();
    setrlimit(RLIMIT_FSIZE, &limit_before);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to write file for saving: ", 0), 0u);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(harness_read_file("PLAYER.BIN"), old_save);
    EXPECT_FALSE(std::filesystem::exists("PLAYER.BIN.tmp"));

    EXPECT_EQ(save_write(), 1);
    EXPECT_NE(harness_read_file("PLAYER.BIN"), old_save);
}

}
