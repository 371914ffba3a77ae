// PLAYER.BIN: the golden layout, the checked load and the atomic save.
#include <gtest/gtest.h>

#include <bit>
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

// The 16-byte magic plus the 12-byte version field put the record at byte 28.
constexpr int RECORD_AT = 28;
// 28 plus the 344-byte record (86 words) puts the object layer at byte 372.
constexpr int OBJECTS_AT = 372;
// 372 plus 172 × 172 = 29584 object bytes gives 29956, where the zero tail begins.
constexpr int TAIL_AT = 29956;

uint32_t word_at(const std::vector<uint8_t> &bytes, int offset)
{
    // Bytes are assembled little-endian. The top byte is cast to uint32 first because a promoted
    // int shifted left by 24 could overflow into the sign bit.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16
         | (uint32_t)bytes[offset + 3] << 24;
}

// The words as distinct as their ranges allow, every bounded field at an end
// of what the game writes, the floats with awkward bit patterns, and bytes in
// word 85 that show its layout. The unbounded words (hit points, coins,
// experience, counts, quest items, ships, the reserved pair) hold large
// distinct values.
PlayerRecord distinctive_record()
{
    // The record starts uninitialised; the loop below overwrites every word before any field is
    // set.
    PlayerRecord r;
    uint32_t *words = reinterpret_cast<uint32_t *>(&r);
    for (int w = 0; w < PLAYER_RECORD_WORDS; w++)
        words[w] = 0x5A000000u + (uint32_t)w * 0x00010203u;
    for (int i = 1; i <= 6; i++)
        r.stats[i] = 113 + i;                // 114..119
    r.race = 4;
    r.type = 3;
    // All 16 name bytes are copied, trailing NULs included, so the saved bytes are fully
    // determined.
    std::memcpy(r.name, "Quillon Barrow\0\0", PLAYER_NAME_BYTES);
    r.food = 123.456f;
    r.world_x = 171;
    r.world_y = 170;
    // Negative zero has the bit pattern 0x80000000, which the golden check reads back so the sign
    // survives the round trip.
    r.game_time = -0.0f;
    r.vehicle = VEHICLE_ENDGAME;
    r.armour_worn = 5;
    r.weapon_ready = 15;
    r.spell_ready = 10;
    // For spell 0's count, zero and the int32 minimum load while 1 is refused, so a large negative
    // value is kept.
    r.spell_count[0] = -0x5A3C0000;
    const int32_t quests[8] = {1, -1, 0, 1, -1, 0, 1, -1};
    std::memcpy(r.quests, quests, sizeof quests);
    r.local_x = 39;
    r.local_y = 21;
    r.dungeon_level = 10;
    r.dir_x = -5;
    r.dir_y = 5;
    // Ship x gets the smallest positive denormal and ship y a value just under 192, so any
    // rounding or flushing of the floats would show.
    r.ship_x = std::numeric_limits<float>::denorm_min();
    r.ship_y = 191.99998f;
    r.shields = 5000;
    r.fuel = 4999;
    r.heading = 48;
    r.docked = 1;
    // With the three padding bytes zero, the little-endian word 85 reads exactly 1.
    r.docked_pad[0] = 0;
    r.docked_pad[1] = 0;
    r.docked_pad[2] = 0;
    return r;
}

void set_word(std::vector<uint8_t> &bytes, int word, uint32_t value)
{
    // word is counted from the record, not the file start, and the value is stored in native byte
    // order.
    std::memcpy(bytes.data() + RECORD_AT + 4 * word, &value, 4);
}

void set_float(std::vector<uint8_t> &bytes, int word, float value)
{
    // The float's bits are copied unchanged, so a NaN keeps its sign and payload in the file.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    set_word(bytes, word, bits);
}

void fill_world_objects()
{
    // The value wraps to a byte. For example, x = y = 171 gives 171 × 20 + 1 = 3421, stored as
    // 3421 − 3328 = 93.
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
    // save_write returns 1 when the file has been written and put in place.
    EXPECT_EQ(save_write(), 1);

    std::vector<uint8_t> file = harness_read_file("PLAYER.BIN");
    // 29956 header, record and object bytes plus an 88752-byte zero tail make 118708.
    ASSERT_EQ(file.size(), 118708u);
    EXPECT_EQ(std::memcmp(file.data(), "--TAVELONMARCH--", 16), 0);
    // Byte 16 ends the magic, bytes 17 to 22 hold the version text, and byte 23 ends it. The
    // refusal cases damage each of these.
    EXPECT_EQ(std::memcmp(file.data() + 16, "\0v0.1.0\0\0\0\0\0\0\0", 12), 0);
    const uint32_t *words = reinterpret_cast<const uint32_t *>(&saved);
    for (int w = 0; w < PLAYER_RECORD_WORDS; w++)
        EXPECT_EQ(word_at(file, RECORD_AT + 4 * w), words[w]) << "word " << w;
    // These checks pin the encoding itself rather than just matching the record, for example float
    // 123.456 as 0x42F6E979.
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 8), 4u);                     // race
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 14), 0x42F6E979u);           // food 123.456
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 18), 0x80000000u);           // game time -0.0
    EXPECT_EQ(word_at(file, RECORD_AT + 4 * 85), 1u);                    // docked, three zeros
    // Word 10 starts the name, so its first letter sits at byte 28 + 40 = 68.
    EXPECT_EQ(file[RECORD_AT + 4 * 10], 'Q');
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++)
            ASSERT_EQ(file[OBJECTS_AT + y * 172 + x], (uint8_t)(x * 7 + y * 13 + 1)) << x << "," << y;
    for (std::size_t i = TAIL_AT; i < file.size(); i++)
        ASSERT_EQ(file[i], 0) << "offset " << i;
    // On success the temporary file no longer exists.
    EXPECT_FALSE(std::filesystem::exists("PLAYER.BIN.tmp"));

    // Both the record and the layer are cleared, so matching afterwards proves that save_read
    // filled them.
    std::memset(&player, 0, sizeof player);
    std::memset(world_objects, 0, sizeof world_objects);
    ASSERT_EQ(save_read(), 1);
    EXPECT_EQ(std::memcmp(&player, &saved, sizeof player), 0);
    EXPECT_EQ(std::memcmp(world_objects, file.data() + OBJECTS_AT, sizeof world_objects), 0);
}

TEST_F(SaveFileTest, LoadEndsTheNameAtItsSixteenthByte)
{
    player = distinctive_record();
    // Sixteen letters fill the field with no terminator. The load puts a NUL at the last byte,
    // leaving fifteen letters.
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

    // Ship x is later set to -nan and ship y to -inf, so NaN and infinity are refused with either
    // sign.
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
        {"vehicle 8", [&](auto &b) { set_word(b, 19, 8); }},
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
        // Each bound of the other words, one step outside.
        {"hit points 0", [&](auto &b) { set_word(b, 0, 0); }},
        {"ability 1 at -1", [&](auto &b) { set_word(b, 1, (uint32_t)-1); }},
        {"ability 6 at 120", [&](auto &b) { set_word(b, 6, 120); }},
        {"ability 2 at the int32 maximum", [&](auto &b) { set_word(b, 2, 0x7FFFFFFF); }},
        {"coins -1", [&](auto &b) { set_word(b, 7, (uint32_t)-1); }},
        {"food 0", [&](auto &b) { set_float(b, 14, 0.0f); }},
        {"food -0", [&](auto &b) { set_float(b, 14, -0.0f); }},
        {"food 1e16", [&](auto &b) { set_float(b, 14, 1.0e16f); }},
        {"experience -1", [&](auto &b) { set_word(b, 17, (uint32_t)-1); }},
        {"game time -1", [&](auto &b) { set_float(b, 18, -1.0f); }},
        {"game time 3e38", [&](auto &b) { set_float(b, 18, 3.0e38f); }},
        {"armour count -1", [&](auto &b) { set_word(b, 23, (uint32_t)-1); }},
        {"vehicle count -1", [&](auto &b) { set_word(b, 33, (uint32_t)-1); }},
        {"weapon count -1", [&](auto &b) { set_word(b, 48, (uint32_t)-1); }},
        {"spell 0 count 1", [&](auto &b) { set_word(b, 49, 1); }},
        {"spell 10 count -1", [&](auto &b) { set_word(b, 59, (uint32_t)-1); }},
        {"quest item -1", [&](auto &b) { set_word(b, 63, (uint32_t)-1); }},
        {"quest 2", [&](auto &b) { set_word(b, 64, 2); }},
        {"quest -2", [&](auto &b) { set_word(b, 71, (uint32_t)-2); }},
        {"local x 40", [&](auto &b) { set_word(b, 74, 40); }},
        {"local x -1", [&](auto &b) { set_word(b, 74, (uint32_t)-1); }},
        {"local y 22", [&](auto &b) { set_word(b, 75, 22); }},
        {"ships destroyed -1", [&](auto &b) { set_word(b, 76, (uint32_t)-1); }},
        {"dungeon level 11", [&](auto &b) { set_word(b, 77, 11); }},
        {"dungeon level -1", [&](auto &b) { set_word(b, 77, (uint32_t)-1); }},
        {"velocity 6", [&](auto &b) { set_word(b, 78, 6); }},
        {"velocity -6", [&](auto &b) { set_word(b, 79, (uint32_t)-6); }},
        {"ship x -1", [&](auto &b) { set_float(b, 80, -1.0f); }},
        {"ship y 193", [&](auto &b) { set_float(b, 81, 193.0f); }},
        {"shields 5001", [&](auto &b) { set_word(b, 82, 5001); }},
        {"fuel -1", [&](auto &b) { set_word(b, 83, (uint32_t)-1); }},
        {"heading 64", [&](auto &b) { set_word(b, 84, 64); }},
        {"heading -16", [&](auto &b) { set_word(b, 84, (uint32_t)-16); }},
        {"docked 2", [&](auto &b) { set_word(b, 85, 2); }},
        {"docked with a padding byte", [&](auto &b) { set_word(b, 85, 0x101); }},
    };

    PlayerRecord before;
    // 0xC3 in every byte is not a record that a load would produce, so an unchanged record after a
    // refusal shows that nothing was written.
    std::memset(&before, 0xC3, sizeof before);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        harness_write_file("PLAYER.BIN", bytes);
        player = before;
        // Only two corners of the 0xEE fill are checked, which is enough to see whether the layer
        // was copied in.
        std::memset(world_objects, 0xEE, sizeof world_objects);

        testing::internal::CaptureStderr();
        EXPECT_EQ(save_read(), 0);
        // rfind with position 0 checks only that the output starts with this line; a second line
        // naming the refused word is allowed.
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Invalid save file format or version\n", 0), 0u);
        EXPECT_EQ(std::memcmp(&player, &before, sizeof player), 0);
        EXPECT_EQ(world_objects[0][0], 0xEE);
        EXPECT_EQ(world_objects[171][171], 0xEE);
    }

    // A missing file is refused with its own message, and the record is still untouched.
    std::filesystem::remove("PLAYER.BIN");
    player = before;
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_read(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to open file for loading: ", 0), 0u);
    EXPECT_EQ(std::memcmp(&player, &before, sizeof player), 0);
}

// The refusal's line stays as it was; a refused word adds a second line that
// names the word, its field and the value found.
TEST_F(SaveFileTest, RefusalNamesTheWordItsFieldAndValue)
{
    player = distinctive_record();
    save_write();
    const std::vector<uint8_t> good = harness_read_file("PLAYER.BIN");
    const std::string first = "Invalid save file format or version\n";
    struct Case {
        const char *name;
        std::function<void(std::vector<uint8_t> &)> damage;
        std::string second;
    };
    // Format damage such as a wrong magic or a short file prints only the first line; a refused
    // field adds the second.
    const Case cases[] = {
        {"wrong magic", [](auto &b) { b[3] = 'X'; }, ""},
        {"short file", [](auto &b) { b.pop_back(); }, ""},
        {"experience", [](auto &b) { set_word(b, 17, (uint32_t)-4999); }, "Refused word 17 (experience): -4999\n"},
        {"coins", [](auto &b) { set_word(b, 7, (uint32_t)-1513); }, "Refused word 7 (coins): -1513\n"},
        {"a count", [](auto &b) { set_word(b, 40, 0x80000000); }, "Refused word 40 (armour, vehicle and weapon counts): -2147483648\n"},
        {"game time", [](auto &b) { set_float(b, 18, -2.5f); }, "Refused word 18 (game time): -2.5\n"},
        {"food", [](auto &b) { set_float(b, 14, 0.0f); }, "Refused word 14 (food): 0\n"},
        // The first floats past a bound print as themselves, not as the bound.
        {"food past its top", [](auto &b) { set_float(b, 14, std::nextafter(1e15f, INFINITY)); },
         "Refused word 14 (food): 1.00000005e+15\n"},
        {"game time past its top", [](auto &b) { set_float(b, 18, std::nextafter(1e8f, INFINITY)); },
         "Refused word 18 (game time): 100000008\n"},
        {"ship x past the screen", [](auto &b) { set_float(b, 80, std::nextafter(280.0f, INFINITY)); },
         "Refused word 80 (ship x): 280.000031\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        harness_write_file("PLAYER.BIN", bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_read(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), first + c.second);
    }
}

// The other end of each range loads: only values beyond them are refused.
TEST_F(SaveFileTest, LoadsEachBoundItself)
{
    player = distinctive_record();
    save_write();
    const std::vector<uint8_t> good = harness_read_file("PLAYER.BIN");
    struct Case {
        const char *name;
        int word;
        uint32_t value;
    };
    // bit_cast gives a float's stored word so it can be written raw with set_word.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    const Case cases[] = {
        {"hit points 1", 0, 1},
        {"ability 1 at 0", 1, 0},
        {"coins 0", 7, 0},
        {"coins at the int32 maximum", 7, 0x7FFFFFFF},
        {"race 1", 8, 1},
        {"food just above 0", 14, 1},
        {"food 1e15", 14, bits(1.0e15f)},
        {"world x 0", 15, 0},
        {"experience 0", 17, 0},
        {"game time 1e8", 18, bits(1.0e8f)},
        {"on foot", 19, 0},
        {"no armour", 20, 0},
        {"weapon 0", 21, 0},
        {"spell 0 ready", 22, 0},
        {"no armour of kind 1", 23, 0},
        {"spell 0 at the int32 minimum", 49, 0x80000000},
        {"spell 0 count 0", 49, 0},
        {"no quest item", 60, 0},
        {"local x 0", 74, 0},
        {"dungeon level 0", 77, 0},
        {"velocity -5", 79, (uint32_t)-5},
        {"ship x 280", 80, bits(280.0f)},
        {"ship y 0", 81, 0},
        {"no shields", 82, 0},
        {"fuel 5000", 83, 5000},
        {"heading 0", 84, 0},
        {"not docked", 85, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        set_word(bytes, c.word, c.value);
        harness_write_file("PLAYER.BIN", bytes);
        std::memset(&player, 0, sizeof player);
        ASSERT_EQ(save_read(), 1);
        uint32_t loaded;
        // The word is read back as raw bytes, so float words are compared bit for bit, negative
        // zero included.
        std::memcpy(&loaded, reinterpret_cast<const uint8_t *>(&player) + 4 * c.word, 4);
        EXPECT_EQ(loaded, c.value);
    }
}

TEST_F(SaveFileTest, LongerFileLoadsAndItsTailIsIgnored)
{
    player = distinctive_record();
    save_write();
    std::vector<uint8_t> bytes = harness_read_file("PLAYER.BIN");
    // 100 bytes of 0xFF are appended after the zero tail; only the expected length is read.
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
    // The limit is set to 4096 bytes, which is far below the 118708 bytes the save needs, so the
    // write comes up short.
    getrlimit(RLIMIT_FSIZE, &limit_before);
    struct rlimit small = {4096, limit_before.rlim_max};
    // SIGXFSZ is ignored before the limit is set, so an oversized write fails with an error
    // instead of killing the test process.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    int replaced = save_write();
    // The limit and handler are restored straight after the save, before any assertion can end the
    // test with them still in place.
    setrlimit(RLIMIT_FSIZE, &limit_before);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to write file for saving: ", 0), 0u);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(harness_read_file("PLAYER.BIN"), old_save);
    EXPECT_FALSE(std::filesystem::exists("PLAYER.BIN.tmp"));

    // With the limit lifted, the save succeeds, and the 999 coins make the new file differ from
    // the old one.
    EXPECT_EQ(save_write(), 1);
    EXPECT_NE(harness_read_file("PLAYER.BIN"), old_save);
}

}
