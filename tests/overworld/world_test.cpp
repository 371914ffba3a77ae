// The world map: the wrapped terrain lookup, where each continent is drawn,
// and the screen around a player at the world's corner with the parked
// vehicles and a group's glyph across the seam.
#include "overworld_fixture.hpp"

#include <cstring>

namespace {

using World = OverworldTest;

TEST_F(World, TerrainLookupWrapsIntoTheContinents)
{
    ow_set_tile(171, 0, 0x21);
    ow_set_tile(0, 5, 0x32);
    world_terrain[3][0][0] = 0x53;
    EXPECT_EQ(world_terrain_at(-1, 0), 0x21);
    EXPECT_EQ(world_terrain_at(172, 5), 0x32);
    EXPECT_EQ(world_terrain_at(86, 86), 0x53);
    EXPECT_EQ(world_terrain_at(-172 * 3 + 86, 86 + 172 * 5), 0x53);
    EXPECT_EQ(&world_object_at(3, 3), &((uint8_t *)world_objects)[519]);
    EXPECT_EQ(&world_object_at(-169, 175), &world_objects[3][3]);
}

TEST_F(World, EachContinentIsPlacedBesideThePlayer)
{
    struct Case { int v; float first, second; };  // continent 0's and 1's x offsets, or 0's and 2's y
    const Case xs[] = {{0, 0, -1204}, {42, 0, -1204}, {43, 0, 1204}, {128, 0, 1204}, {129, 2408, 1204},
                       {171, 2408, 1204}};
    const Case ys[] = {{0, 0, -1376}, {42, 0, -1376}, {43, 0, 1376}, {128, 0, 1376}, {129, 2752, 1376},
                       {171, 2752, 1376}};
    for (const Case &c : xs)
        for (int q = 0; q < 4; q++) {
            float dx, dy;
            world_quadrant_offset(q, c.v, 100, &dx, &dy);
            EXPECT_EQ(dx, q % 2 ? c.second : c.first) << "x " << c.v << " continent " << q;
            EXPECT_EQ(dy, q / 2 ? 1376 : 0);
        }
    for (const Case &c : ys)
        for (int q = 0; q < 4; q++) {
            float dx, dy;
            world_quadrant_offset(q, 100, c.v, &dx, &dy);
            EXPECT_EQ(dy, q / 2 ? c.second : c.first) << "y " << c.v << " continent " << q;
            EXPECT_EQ(dx, q % 2 ? 1204 : 0);
        }
}

// Our tile set: each glyph one flat colour, the terrain glyphs in the top
// row, the player's and the vehicles' in the bottom row; and three flat
// world-shape cells for the groups.
class WorldScreen : public World {
protected:
    void SetUp() override
    {
        World::SetUp();
        std::vector<uint8_t> tiles(112 * 32 * 4);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 112; x++) {
                uint32_t c = colour(x / 14 + 8 * (y / 16));
                uint8_t *p = &tiles[(y * 112 + x) * 4];
                p[0] = c >> 16, p[1] = c >> 8 & 255, p[2] = c & 255, p[3] = 255;
            }
        set_image(IMAGE_TILES, 112, 32, tiles);
        std::vector<uint8_t> shapes(48 * 16 * 4);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 48; x++) {
                uint32_t c = shape_colour(x / 16);
                uint8_t *p = &shapes[(y * 48 + x) * 4];
                p[0] = c >> 16, p[1] = c >> 8 & 255, p[2] = c & 255, p[3] = 255;
            }
        set_image(IMAGE_WORLD_SHAPES, 48, 16, shapes);
    }
    void TearDown() override
    {
        if (scene_current.exit)
            scene_current.exit();
        scene_current = Scene{};
        for (ImageSlot slot : {IMAGE_TILES, IMAGE_WORLD_SHAPES}) {
            texture_destroy(gamedata_images[slot].texture);
            gamedata_images[slot] = ImageRecord{};
        }
        World::TearDown();
    }
    static uint32_t colour(int glyph) { return 0x102030u * (uint32_t)(glyph + 1) & 0xFFFFFF; }
    static uint32_t shape_colour(int cell) { return 0xF00000u >> (8 * cell); }
    static void set_image(ImageSlot slot, int w, int h, const std::vector<uint8_t> &pixels)
    {
        gamedata_images[slot] = ImageRecord{nullptr, w, h, texture_create(w, h, pixels.data())};
    }
    // The colour in the middle of the tile at screen column u, row v.
    static uint32_t tile_on_screen(const Screen &s, int u, int v) { return s.pixel(14 * u + 7, 16 * v + 8); }
};

TEST_F(WorldScreen, AtTheCornerTheOtherContinentsShowAcrossTheSeams)
{
    const uint8_t classes[4] = {OW_LAND, OW_ROUGH, 0x40, 0x50};
    for (int q = 0; q < 4; q++)
        std::memset(world_terrain[q], classes[q], sizeof world_terrain[q]);
    player.world_x = player.world_y = 0;
    world_objects[1][171] = 3;               // one tile south-west of the player
    world_objects[171][1] = 7;               // one tile north-east
    world_objects[0][2] = 9;                 // damaged: not drawn
    scene_switch(&overworld_scene);
    harness_step(OW_DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(tile_on_screen(s, 9, 5), colour(8));           // the player on foot
    EXPECT_EQ(tile_on_screen(s, 10, 5), colour(1));          // continent 0 to the east
    EXPECT_EQ(tile_on_screen(s, 8, 5), colour(2));           // continent 1 to the west
    EXPECT_EQ(tile_on_screen(s, 9, 4), colour(4));           // continent 2 to the north
    EXPECT_EQ(tile_on_screen(s, 0, 0), colour(5));           // continent 3 north-west
    EXPECT_EQ(tile_on_screen(s, 8, 6), colour(8 + 3));
    EXPECT_EQ(tile_on_screen(s, 10, 4), colour(8 + 7));
    EXPECT_EQ(tile_on_screen(s, 11, 5), colour(1));

    // A group barring the way west shows the land cell beside the player.
    overworld_encounter = {16, 5, 1};
    player.stats[1] = player.stats[2] = 0;
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f)});
    ow_press(KEY_SLOT_LEFT);
    harness_step(OW_DT);
    input_key_flags[KEY_SLOT_LEFT] = KEY_RELEASED;
    harness_step(OW_DT);
    s = harness_read_screen();
    EXPECT_EQ(s.pixel(14 * 8 + 7, 16 * 5 + 8), shape_colour(1));
    EXPECT_EQ(player.world_x, 0);

    // A step west: the player stands on x = 171, the map moves with him.
    overworld_encounter.monster = -1;
    overworld_monster_shown = false;
    console_reset();
    cmd_cooldown = 0;
    player_turn_taken = false;               // no world's turn, so no roll
    ow_press(KEY_SLOT_LEFT);
    harness_step(OW_DT);
    input_key_flags[KEY_SLOT_LEFT] = KEY_RELEASED;
    harness_step(OW_DT);
    ASSERT_EQ(player.world_x, 171);
    s = harness_read_screen();
    EXPECT_EQ(tile_on_screen(s, 9, 5), colour(8));
    EXPECT_EQ(tile_on_screen(s, 10, 5), colour(1));          // x = 0 now lies east
    EXPECT_EQ(tile_on_screen(s, 9, 6), colour(8 + 3));       // the vehicle below
}

}
