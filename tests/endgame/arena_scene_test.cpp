// The arena scene frame by frame under Xvfb: entry, the world's turn with
// the victory and the death text, and the backdrop with its spark.
#include "arena_fixture.hpp"

namespace {

using namespace arena_fixture;
using Lines = std::vector<std::string>;

using ArenaScene = Arena;

uint32_t backdrop_pixel(int x, int y)
{
    const uint8_t *p = &arena_backdrop_pixels[(y * WINDOW_SCREEN_WIDTH + x) * 4];
    return (uint32_t)(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}
constexpr uint32_t BLUE = 0x0092FFFF, ORANGE = 0xFF5600FF, BLACK = 0x000000FF;

TEST_F(ArenaScene, EntryLinesMapAndFigures)
{
    endgame_exit();
    console_reset();
    cmd_mode = CMD_MODE_ENDGAME_BOARDED;
    player_turn_taken = true;
    camera_set_position(&window_camera, 300, 40, 10);
    arena_map[18 * ARENA_HEIGHT + 10] = ARENA_FIELD;   // left over from an earlier entry
    endgame_enter();
    EXPECT_EQ(queued(), (Lines{"^T1" + tag(1255), "^T1" + tag(1256), "^T1" + tag(1257), "^T1    ",
                               "^T1" + tag(1258), "CMD? "}));
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    EXPECT_FALSE(player_turn_taken);
    EXPECT_EQ(camera_get_x(&window_camera), 0);
    EXPECT_EQ(camera_get_y(&window_camera), 0);
    EXPECT_EQ(player.local_x, 5);
    EXPECT_EQ(player.local_y, 5);
    EXPECT_EQ(arena_item.x, 14);
    EXPECT_EQ(arena_item.y, 6);
    EXPECT_EQ(opponent_x, 15);
    EXPECT_EQ(opponent_y, 6);
    EXPECT_EQ(opponent_state, OPPONENT_ASLEEP);
    EXPECT_EQ(opponent_hit_points, 1000);
    EXPECT_EQ(opponent_frame, 1);
    int walls = 0;
    for (int x = 0; x < ARENA_WIDTH; x++)
        for (int y = 0; y < ARENA_HEIGHT; y++) {
            bool wall = y == 0 || y == 9 || x == 0 || x == 17;
            EXPECT_EQ(arena_map[x * ARENA_HEIGHT + y], wall ? ARENA_WALL : ARENA_FREE) << x << "," << y;
            walls += wall;
        }
    EXPECT_EQ(walls, 56);
    EXPECT_TRUE(endgame_cell_is_free(18, 5));  // outside the walls, never reached
    EXPECT_FALSE(endgame_cell_is_free(19, 5)); // off the map
}

TEST_F(ArenaScene, TheVictoryClosesInputInItsOwnFrame)
{
    for (const char *name : {"K", "ALDRENWYTHE-CAR"}) {
        console_reset();
        script_stop();
        arena_won = false;
        std::strcpy(player.name, name);
        opponent_state = OPPONENT_DOWN;
        opponent_hit_points = 0;
        endgame_remove_item();
        player.food = 0.005f;                // starved by the last step: still a victory
        player_turn_taken = true;
        press(' ');               // held through the victory
        press('Z');
        harness_step(DT);
        EXPECT_TRUE(arena_won);
        EXPECT_FALSE(sheet_is_open);
        EXPECT_EQ(cmd_cooldown, 0);
        int pad = std::strlen(name) == 1 ? 9 : 2;
        EXPECT_EQ(queued(), Lines{"^T1" + std::string(pad, ' ') + name + tag(1136)});
        ASSERT_EQ(script_steps.size(), 8u);
        const int kinds[] = {SCRIPT_QUEUE_LINE, SCRIPT_QUEUE_LINE, SCRIPT_WAIT, SCRIPT_QUEUE_LINE,
                             SCRIPT_QUEUE_LINE, SCRIPT_QUEUE_LINE, SCRIPT_QUEUE_LINE, SCRIPT_QUEUE_LINE};
        const char *texts[] = {"^T1<1137>", "^T1<1138>", "", "", "^T1<1139>", "^T1<1140>", "^T1<1141>", "^T1<1142>"};
        for (int i = 0; i < 8; i++) {
            EXPECT_EQ(script_steps[i].kind, kinds[i]);
            EXPECT_STREQ(script_steps[i].text, texts[i]);
        }
        EXPECT_FLOAT_EQ(script_steps[2].seconds, 2.0f);
        // Twenty seconds later, keys held all along: the lines are typed out,
        // the script has run out and nothing acted.
        harness_step(DT, 640);
        release(' ');
        release('Z');
        EXPECT_TRUE(script_steps.empty());
        EXPECT_FALSE(sheet_is_open);
        EXPECT_FALSE(player_turn_taken);
        EXPECT_EQ(console_line(3), "<1142>");
        EXPECT_EQ(screen_text(harness_read_screen(), 203, 160, 7), "       ");  // no status panel
    }
}

TEST_F(ArenaScene, NoVictoryWhileTheItemLiesThereOrTheOpponentStands)
{
    for (auto [hp, taken] : {std::pair{0, false}, {1, true}}) {
        opponent_hit_points = hp;
        if (taken)
            endgame_remove_item();
        EXPECT_FALSE(endgame_check_victory());
        EXPECT_FALSE(arena_won);
    }
    harness_step(DT);
    EXPECT_EQ(screen_text(harness_read_screen(), 203, 160, 7), "VIGOUR:");
}

TEST_F(ArenaScene, TheDeathTextFollowsTheOpponentsTurnOnce)
{
    // Struck down by the opponent.
    place(15, 5, 15, 6);
    player.stats[STAT_HIT_POINTS] = 1;
    draws({0.0, 0.0, 0.5, 0.5});             // the spark, then an unparried blow of 10
    player_turn_taken = true;
    press(' ');
    harness_step(DT);
    // The frame's console shows the first line at once; the rest wait.
    const Lines death = {"^T1ARIN" + tag(1238), "^T1" + tag(1239), "^T1" + tag(1240), "^T1" + tag(1241)};
    Lines want = {tag(1228) + "10"};
    want.insert(want.end(), death.begin(), death.end());
    EXPECT_EQ(console_line(3), tag(1225));
    EXPECT_EQ(queued(), want);
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], -9);
    harness_step(DT, 400);                   // typed out; Space still held
    release(' ');
    EXPECT_EQ(queued(), Lines{});
    EXPECT_FALSE(player_turn_taken);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(console_line(i), death[i].substr(3));
    EXPECT_EQ(screen_text(harness_read_screen(), 203, 160, 7), "VIGOUR:");

    // Starved by a step: the sleeping opponent's draw comes first.
    console_reset();
    new_character();
    player.local_x = player.local_y = 5;
    player.food = 0.005f;
    press(KEY_CODE_RIGHT);
    harness_step(DT);
    release(KEY_CODE_RIGHT);
    EXPECT_TRUE(player_turn_taken);
    opponent_state = OPPONENT_ASLEEP;
    draws({0.875});
    harness_step(DT);
    EXPECT_EQ(console_line(3), tag(1224));
    EXPECT_EQ(queued(), death);
    EXPECT_EQ(random_script_left(), 0);
}

TEST_F(ArenaScene, BackdropFrameAndLines)
{
    int blue = 0;
    for (int y = 0; y < WINDOW_SCREEN_HEIGHT; y++)
        for (int x = 0; x < WINDOW_SCREEN_WIDTH; x++)
            blue += backdrop_pixel(x, y) == BLUE;
    EXPECT_EQ(blue, 5740);                   // seven outlines, 273 by 151 inward
    for (auto [x, y] : {std::pair{0, 0}, {272, 150}, {6, 6}, {266, 144}, {136, 3}, {3, 75}})
        EXPECT_EQ(backdrop_pixel(x, y), BLUE) << x << "," << y;
    for (auto [x, y] : {std::pair{7, 7}, {273, 0}, {0, 151}, {265, 143}})
        EXPECT_EQ(backdrop_pixel(x, y), 0u) << x << "," << y;
    EXPECT_FALSE(arena_backdrop_dirty);

    // Four-connected, both ends, either way round; clipped at the edge.
    using Pixels = std::vector<std::pair<int, int>>;
    const Pixels want = {{20, 20}, {21, 20}, {21, 21}, {22, 21}, {23, 21}, {23, 22}};
    for (bool reverse : {false, true}) {
        std::memset(arena_backdrop_pixels, 0, sizeof arena_backdrop_pixels);
        if (reverse)
            endgame_backdrop_line(23, 22, 20, 20, 255, 86, 0);
        else
            endgame_backdrop_line(20, 20, 23, 22, 255, 86, 0);
        Pixels got;
        for (int y = 18; y < 25; y++)
            for (int x = 18; x < 25; x++)
                if (backdrop_pixel(x, y) == ORANGE)
                    got.push_back({x, y});
        if (!reverse) {
            EXPECT_EQ(got, want);
        }
        EXPECT_EQ(got.size(), 6u);
        EXPECT_TRUE(arena_backdrop_dirty);
    }
    std::memset(arena_backdrop_pixels, 0, sizeof arena_backdrop_pixels);
    endgame_backdrop_line(-2, 191, 2, 193, 255, 86, 0);
    int lit = 0;
    for (int x = 0; x < 5; x++)
        lit += backdrop_pixel(x, 191) == ORANGE;
    EXPECT_EQ(lit, 1);                       // (0, 191); the line then leaves the screen
    endgame_backdrop_draw(camera_get_view_projection(&window_camera));
    EXPECT_FALSE(arena_backdrop_dirty);
}

TEST_F(ArenaScene, TheSparkDrawsSevenSpokesThenErasesThem)
{
    draws({0.0, 0.0});
    endgame_spark_start();                   // on (4, 2): lines from (60, 37)
    EXPECT_EQ(arena_spark_step, 1);
    draws({0.5, 0.5});
    endgame_spark_start();                   // running: not restarted, no draw
    EXPECT_EQ(random_script_left(), 2);
    EXPECT_EQ(arena_spark_x, 4);
    EXPECT_EQ(arena_spark_y, 2);

    // Step k runs in update 2k - 1: the 0.01 s pause lasts one 1/32 s frame.
    auto updates = [](int n) { for (int i = 0; i < n; i++) endgame_spark_update(DT); };
    updates(1);
    EXPECT_EQ(backdrop_pixel(60, 37), ORANGE);
    EXPECT_EQ(backdrop_pixel(60, 23), ORANGE);    // (0, -7)
    EXPECT_EQ(backdrop_pixel(67, 30), 0u);
    updates(14);                                  // steps 2..8
    for (auto [x, y] : {std::pair{67, 30}, {53, 30}, {67, 35}, {53, 35}, {64, 26}, {56, 26}})
        EXPECT_EQ(backdrop_pixel(x, y), ORANGE) << x << "," << y;
    EXPECT_EQ(arena_spark_step, 9);
    updates(16);                                  // steps 9..16
    for (auto [x, y] : {std::pair{60, 37}, {60, 23}, {67, 30}, {53, 30}, {67, 35}, {53, 35}, {64, 26}, {56, 26}})
        EXPECT_EQ(backdrop_pixel(x, y), BLACK) << x << "," << y;
    EXPECT_TRUE(endgame_spark_active());
    updates(2);
    EXPECT_FALSE(endgame_spark_active());
}

}

namespace {

using namespace arena_fixture;

// An atlas of eight opaque cells, each its own colour.
constexpr uint32_t CELL_COLOURS[8] = {0x10E010, 0xE01010, 0xE0E010, 0x1010E0,
                                      0x808080, 0xE010E0, 0x10E0E0, 0xF0A000};

class ArenaDrawing : public Arena {
protected:
    void SetUp() override
    {
        Arena::SetUp();
        std::vector<uint8_t> pixels(128 * 16 * 4);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 128; x++) {
                uint32_t c = CELL_COLOURS[x / 16];
                uint8_t *p = &pixels[(y * 128 + x) * 4];
                p[0] = (uint8_t)(c >> 16);
                p[1] = (uint8_t)(c >> 8);
                p[2] = (uint8_t)c;
                p[3] = 255;
            }
        ImageRecord &atlas = gamedata_images[IMAGE_ARENA_SHAPES];
        atlas = ImageRecord{nullptr, 128, 16, texture_create(128, 16, pixels.data())};
        endgame_exit();                      // the quads again, from this atlas
        endgame_enter();
        console_reset();
    }
    void TearDown() override
    {
        texture_destroy(gamedata_images[IMAGE_ARENA_SHAPES].texture);
        gamedata_images[IMAGE_ARENA_SHAPES] = ImageRecord{};
        Arena::TearDown();
    }
};

TEST_F(ArenaDrawing, SpritesOnTheirCellsTheOpponentOverItsNeighbours)
{
    // The player beside the opponent, a field on its other side: each
    // overlaps it by one column, and the opponent, drawn first, keeps it.
    place(14, 5, 15, 5);
    endgame_set_cell(16, 5, ARENA_FIELD);
    harness_step(DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(215, 80), CELL_COLOURS[0]);   // the player on (14, 5)
    EXPECT_EQ(s.pixel(225, 80), CELL_COLOURS[1]);   // the opponent's west column
    EXPECT_EQ(s.pixel(240, 80), CELL_COLOURS[1]);   // its east column, under the field's
    EXPECT_EQ(s.pixel(241, 80), CELL_COLOURS[3]);   // the field on (16, 5)
    EXPECT_EQ(s.pixel(215, 95), CELL_COLOURS[2]);   // the item on (14, 6)
    EXPECT_EQ(s.pixel(0, 0), 0x0092FFu);            // the backdrop's frame behind it all

    // Near the item it changes; the opponent fleeing and down change too.
    endgame_approach_item();
    endgame_opponent_set_fleeing();
    harness_step(DT);
    s = harness_read_screen();
    EXPECT_EQ(s.pixel(215, 95), CELL_COLOURS[5]);
    EXPECT_EQ(s.pixel(230, 80), CELL_COLOURS[6]);
    endgame_opponent_set_down();
    endgame_remove_item();
    harness_step(DT);
    s = harness_read_screen();
    EXPECT_EQ(s.pixel(230, 80), CELL_COLOURS[7]);
    EXPECT_EQ(s.pixel(215, 95), 0u);                // taken: nothing there
}

}
