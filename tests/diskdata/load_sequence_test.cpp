// The import of the demo pair through the real start-up: the trace, the
// banner and the hand-over to the title, and every table the import fills
// against what the generator wrote. Then the terrain and map readers alone.
#include "loading_support.hpp"

#include "diskdata/decoders.hpp"
#include "engine/gl.hpp"
#include "shell/shell.hpp"
#include "support/image_support.hpp"

#include <cstdlib>
#include <functional>

namespace {

// A slot's texture read back from GL into pixels.
struct TexturePixels {
    // Width and height come from the slot, and the pixels are a zeroed RGBA buffer of width ×
    // height × 4 bytes that the destructor frees.
    ImageRecord image{};
    // Binds the slot's texture and copies mip level 0 back as RGBA bytes. Pack alignment 1 keeps
    // the rows back to back, the layout that expect_same_pixels compares with one memcmp.
    explicit TexturePixels(const ImageRecord &slot)
    {
        image.width = slot.width;
        image.height = slot.height;
        image.pixels = (uint8_t *)std::calloc((size_t)slot.width * slot.height * 4, 1);
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    }
    // The buffer came from calloc and is released through the image library's own free. The record
    // owns it for the object's whole life.
    ~TexturePixels() { hires_image_free_pixels(&image); }
};

// What the decoders make of the demo content when fed directly.
struct Decoded {
    // Decoded runs the callback once, at construction, into its own record. Used as a temporary
    // inside expect_same_pixels, it lives to the end of that full expression, so the pixels are
    // freed only after the comparison.
    ImageRecord image{};
    explicit Decoded(const std::function<void(ImageRecord *)> &decode) { decode(&image); }
    ~Decoded() { hires_image_free_pixels(&image); }
};

// Wraps the payload as a binary file loaded at 0x6000 and parses it as a shape table. If parsing
// fails, ASSERT_TRUE returns from this helper only and leaves the record zero-sized, so the
// caller's size assertion fails as well. Kind 0 renders paired cells. Kinds 1 and 2 render square
// cells with the given pen, and only kind 2 sets the last flag.
void decode_atlas(const DemoBytes &payload, ImageRecord *image, int kind, int cell, int pen)
{
    DemoBytes file = diskwriter_binary_file(0x6000, payload);
    ShapeTable table{};
    ASSERT_TRUE(shapes_parse(file.data(), (uint32_t)file.size(), &table));
    if (kind == 0)
        shapes_render_paired(&table, image, cell, cell);
    else
        shapes_render(&table, image, cell, cell, pen, pen, kind == 2);
    shapes_free(&table);
}

// Pictures are wrapped at 0x2000 and go through the same decoder the import uses. This gives an
// independent reference for the imported texture.
void decode_picture(const DemoBytes &page, ImageRecord *image)
{
    DemoBytes file = diskwriter_binary_file(0x2000, page);
    ASSERT_TRUE(hires_decode_picture(file.data(), (uint32_t)file.size(), image));
}

// Checks the imported slot against a direct decode: the size, a live texture, pixels already
// released, and then a byte-for-byte compare of the GL read-back with the reference.
void expect_same_pixels(ImageSlot slot, const ImageRecord &expected, int width, int height)
{
    const ImageRecord &record = gamedata_images[slot];
    EXPECT_EQ(record.width, width) << slot;
    EXPECT_EQ(record.height, height) << slot;
    EXPECT_NE(record.texture, 0u) << slot;
    EXPECT_EQ(record.pixels, nullptr) << slot;   // freed once the texture is made
    // Asserting the reference size first keeps memcmp from reading past the expected buffer when a
    // decode produced something smaller.
    ASSERT_EQ(expected.width, width);
    ASSERT_EQ(expected.height, height);
    TexturePixels shown(record);
    EXPECT_EQ(std::memcmp(shown.image.pixels, expected.pixels, (size_t)width * height * 4), 0) << slot;
}

// Runs the real start-up on the demo pair and checks the trace, the banner text and the timed
// switch from the loading scene to the title scene.
TEST_F(GameTest, DemoPairShowsTheBannerAndHandsOverToTheTitle)
{
    write_demo_pair();
    std::string trace = start_game_tracing();
    expect_same_trace(trace, diskwriter_trace(demo_strings_slots(demo_strings())));
    EXPECT_TRUE(gamedata_loaded);
    EXPECT_EQ(loading_line_on_screen(), GAMEDATA_BANNER);
    // The banner is 16 glyphs read from row 96, starting at x = 84.
    EXPECT_EQ(screen_text(harness_read_screen(), 84, 96, 16), "--TAVELONMARCH--");

    harness_step(0.5f, 3);   // the first frame above took 1/60 s, so 0.48 s are left
    EXPECT_EQ(scene_current.update, loading_scene.update);
    // After this further half second, both the enter and the update handlers must be the title's.
    // This shows the switch completed rather than half-happened.
    harness_step(0.5f);
    EXPECT_EQ(scene_current.enter, title_scene.enter);
    EXPECT_EQ(scene_current.update, title_scene.update);
    EXPECT_EQ(loading_text.glyph_count, 0);   // the loading scene's exit destroyed its line

    // Stopping the game releases every image texture, so each slot's texture name reads 0
    // afterwards.
    harness_game_stop();
    for (const ImageRecord &record : gamedata_images)
        EXPECT_EQ(record.texture, 0u);
}

TEST_F(GameTest, ImportFillsEveryTableWithWhatTheGeneratorWrote)
{
    write_demo_pair();
    start_game_tracing();
    ASSERT_TRUE(gamedata_loaded);

    // String slots.
    const std::vector<BasicSlot> slots = demo_strings_slots(demo_strings());
    // The count of filled string slots must equal the generator's slot list exactly, with no extra
    // slots.
    ASSERT_EQ(basic_string_count, (int)slots.size());
    for (const BasicSlot &s : slots)
        ASSERT_EQ(basic_strings[s.slot], s.text) << s.slot;

    // A second import in the same run fills the same slots, not the next ones.
    const int drawings = drawing_count;
    // Runs the import again in the same process after dropping the textures. Equal string and
    // drawing counts show the tables are refilled from the start, not appended to.
    gamedata_free_textures();
    gamedata_load();
    ASSERT_TRUE(gamedata_loaded);
    EXPECT_EQ(basic_string_count, (int)slots.size());
    EXPECT_EQ(drawing_count, drawings);
    for (const BasicSlot &s : slots)
        ASSERT_EQ(basic_strings[s.slot], s.text) << s.slot;

    // The nine images.
    expect_same_pixels(IMAGE_TITLE, Decoded([](ImageRecord *i) { decode_picture(demo_title_picture(), i); }).image, 280, 192);
    expect_same_pixels(IMAGE_TOWN, Decoded([](ImageRecord *i) { decode_picture(demo_town_picture(), i); }).image, 280, 192);
    expect_same_pixels(IMAGE_CASTLE, Decoded([](ImageRecord *i) { decode_picture(demo_castle_picture(), i); }).image, 280, 192);
    // The tile sheet is wrapped at 0x6000 like the shape files and decodes to 112 × 32.
    expect_same_pixels(IMAGE_TILES, Decoded([](ImageRecord *i) {
        DemoBytes file = diskwriter_binary_file(0x6000, demo_tileset());
        tiles_decode(file.data(), (uint32_t)file.size(), i);
    }).image, 112, 32);
    // The expected widths give eight cells across in each atlas: 128 / 16, 56 / 7, 192 / 24 and
    // 128 / 16.
    expect_same_pixels(IMAGE_WORLD_SHAPES, Decoded([](ImageRecord *i) { decode_atlas(demo_world_shapes(), i, 0, 16, 0); }).image, 128, 16);
    expect_same_pixels(IMAGE_SETTLEMENT_SHAPES, Decoded([](ImageRecord *i) { decode_atlas(demo_settlement_shapes(), i, 1, 7, 0); }).image, 56, 7);
    expect_same_pixels(IMAGE_SPACE_SHAPES, Decoded([](ImageRecord *i) { decode_atlas(demo_space_shapes(), i, 2, 24, 12); }).image, 192, 72);
    expect_same_pixels(IMAGE_ARENA_SHAPES, Decoded([](ImageRecord *i) { decode_atlas(demo_arena_shapes(), i, 2, 16, 8); }).image, 128, 16);
    // The black slot is compared with a 1 × 1 image built by the same creator from zero colour
    // arguments.
    ImageRecord black{};
    hires_image_create(&black, 1, 1, 0, 0, 0);
    expect_same_pixels(IMAGE_BLACK, black, 1, 1);
    hires_image_free_pixels(&black);
    {
        // A few pixels that say what the pictures are: the title's sun, a
        // town counter, a castle cell door.
        TexturePixels title(gamedata_images[IMAGE_TITLE]), town(gamedata_images[IMAGE_TOWN]),
            castle(gamedata_images[IMAGE_CASTLE]);
        // The offset 7 * column + 3 lands on the middle pixel of a seven-pixel cell. For example,
        // column 4 and row 5 give pixel (31, 38).
        EXPECT_EQ(image_letter(title.image, 224, 34), 'O');
        EXPECT_EQ(image_letter(town.image, 7 * 4 + 3, 7 * 5 + 3), 'O');
        EXPECT_EQ(image_letter(castle.image, 7 * 33 + 3, 7 * 16 + 3), 'O');
        EXPECT_EQ(image_letter(castle.image, 7 * 20 + 3, 7 * 10 + 3), '.');
    }

    // The four continents: the top-left 64 by 64 from the files, water beyond.
    for (int q = 0; q < WORLD_QUADRANTS; q++)
        for (int r = 0; r < WORLD_QUADRANT_TILES; r++)
            for (int c = 0; c < WORLD_QUADRANT_TILES; c++) {
                // world_terrain is indexed [quadrant][row][column], while demo_terrain takes the
                // column before the row. Only the top-left 64 × 64 tiles come from the files, and
                // the rest must be 0.
                uint8_t expected = r < 64 && c < 64 ? demo_terrain(q, c, r) : 0;
                ASSERT_EQ(world_terrain[q][r][c], expected) << q << ": " << c << "," << r;
            }

    // Both settlement maps.
    for (int y = 0; y < SETTLEMENT_HEIGHT; y++)
        for (int x = 0; x < SETTLEMENT_WIDTH; x++) {
            // Each cell of both maps must equal the generator's layout character turned into a
            // cell value by the same helper.
            EXPECT_EQ(town_map[y][x], demo_settlement_cell(demo_town_layout[y][x])) << x << "," << y;
            EXPECT_EQ(castle_map[y][x], demo_settlement_cell(demo_castle_layout[y][x])) << x << "," << y;
        }

    // The 25 drawing slots: five per file, with the frame and the two gaps.
    EXPECT_EQ(drawing_count, DRAWING_SLOTS);
    for (int file = 1; file <= 5; file++)
        for (int position = 1; position <= 5; position++) {
            // Slots run file by file, five positions each. For example, GRP3 position 2 is slot 5
            // * 2 + 1 = 11.
            const Drawing &d = drawing_slots[5 * (file - 1) + position - 1];
            SCOPED_TRACE("GRP" + std::to_string(file) + " position " + std::to_string(position));
            // GRP2 position 5 holds the default frame: five points, (-1,0) (1,0) (1,-1) (-1,-1)
            // (-1,0), which close the rectangle in ten floats.
            if (file == 2 && position == 5) {
                ASSERT_EQ(d.line_count, 1);
                const float frame[10] = {-1, 0, 1, 0, 1, -1, -1, -1, -1, 0};
                ASSERT_EQ(d.lines[0].coord_count, 10);
                for (int k = 0; k < 10; k++)
                    EXPECT_EQ(d.lines[0].coords[k], frame[k]);
                continue;
            }
            // A null result means the generator wrote nothing the reader takes for that position,
            // so the slot must stay empty.
            const DemoDrawing *expected = demo_drawing(file, position);
            if (!expected) {
                EXPECT_EQ(d.line_count, 0);
                continue;
            }
            ASSERT_EQ(d.line_count, (int)expected->lines.size());
            for (int l = 0; l < d.line_count; l++) {
                const std::vector<int> &points = expected->lines[l];
                ASSERT_EQ(d.lines[l].coord_count, (int)points.size()) << "line " << l;
                for (size_t k = 0; k < points.size(); k++)
                    EXPECT_FLOAT_EQ(d.lines[l].coords[k], (float)(points[k] / 100.0)) << l << ":" << k;
            }
        }

    // The dump: every list long enough, the slot-named entries, the view
    // tables and all 46 monsters.
    const DumpContent dump = demo_dump();
    EXPECT_GE(name_lists[NAME_LIST_PLACES].count, 89);
    for (int id = 0; id < NAME_LIST_COUNT; id++)
        EXPECT_EQ(name_lists[id].count, (int)dump.lists[id].size()) << id;
    EXPECT_STREQ(name_list_item(NAME_LIST_PLACES, 44), "THE TOLLING BELL");
    // This index works out to 35.
    EXPECT_STREQ(name_list_item(NAME_LIST_PLACES, 20 * 1 + 2 + 13), "CRESTON");
    EXPECT_STREQ(name_list_item(NAME_LIST_SPELLS, 3), "PROJECTED FIRE");
    EXPECT_STREQ(name_list_item(NAME_LIST_WEAPONS, 15), "THUNDER BOW");
    EXPECT_EQ(monster_count, 46);
    EXPECT_STREQ(monster_record(12).name, "TROLL");
    EXPECT_STREQ(monster_record(41).name, "GLASS HAUNT");
    EXPECT_STREQ(monster_record(45).name, "PYRE TYRANT");
    EXPECT_FLOAT_EQ(monster_record(45).strength, dump.monsters[45].strength);
    EXPECT_EQ(basic_view_frames[0][0], 0);
    EXPECT_EQ(basic_view_frames[0][1], 279);
    EXPECT_EQ(basic_view_frames[0][3], 158);
    // Only column 0 of the monster heights is filled, one value per row for the 11 rows.
    for (int r = 0; r < 11; r++)
        EXPECT_EQ(basic_monster_y[r][0], dump.monster_y[r]) << r;
}

TEST(WorldMaps, TerrainFillsTheTopLeftOfItsContinent)
{
    std::memset(world_terrain, 0, sizeof world_terrain);
    // The payload is 4096 bytes, exactly 64 × 64 tiles. The pattern i * 7 + 1 makes neighbouring
    // bytes differ, so a row or column swap would show.
    std::vector<uint8_t> payload(4096);
    for (size_t i = 0; i < payload.size(); i++)
        payload[i] = (uint8_t)(i * 7 + 1);
    // The file is loaded into quadrant 1. The full sweep below then demands that every other
    // quadrant, and every tile of quadrant 1 outside its first 64 rows and columns, stays 0.
    HeapBytes file(diskwriter_binary_file(0x4000, payload));
    gamedata_load_terrain(file.data.get(), file.length, 1);
    // Tile (100, 30): continent 1, row 30, column 14, byte 9,990 of the whole.
    EXPECT_EQ((&world_terrain[0][0][0])[9990], payload[64 * 30 + 14]);
    for (int q = 0; q < WORLD_QUADRANTS; q++)
        for (int r = 0; r < WORLD_QUADRANT_TILES; r++)
            for (int c = 0; c < WORLD_QUADRANT_TILES; c++)
                ASSERT_EQ(world_terrain[q][r][c], q == 1 && r < 64 && c < 64 ? payload[64 * r + c] : 0);

    // A payload one byte short, or a quadrant out of range, changes nothing.
    HeapBytes short_file(diskwriter_binary_file(0x4000, std::vector<uint8_t>(4095, 0x33)));
    // The 4095-byte payload is one short of a full 64 × 64 quadrant. The two out-of-range calls
    // use the complete file, so only the quadrant index is at fault there.
    gamedata_load_terrain(short_file.data.get(), short_file.length, 0);
    gamedata_load_terrain(file.data.get(), file.length, 4);
    gamedata_load_terrain(file.data.get(), file.length, -1);
    // Quadrant 0 was zeroed above, so nonzero corners here would mean one of the three calls wrote
    // into it.
    EXPECT_EQ(world_terrain[0][0][0], 0);
    EXPECT_EQ(world_terrain[0][63][63], 0);
}

TEST(WorldMaps, SettlementMapsAreStoredColumnByColumn)
{
    // The 880 counting bytes cover 40 columns of 22 cells. Byte 22 * x + y lands in map[y][x], so
    // cell (39, 21) gets byte 879, which wraps to 111 as a uint8_t.
    std::vector<uint8_t> counting(880);
    for (size_t i = 0; i < counting.size(); i++)
        counting[i] = (uint8_t)i;
    DiskImage image = diskwriter_new_image();
    std::string error;
    ASSERT_TRUE(diskwriter_add_file(image, "BVIL", DOS_TYPE_BINARY, diskwriter_binary_file(0x5000, counting), 1024, &error));
    // The castle file is one byte short of 880. The reader must then leave the map untouched.
    ASSERT_TRUE(diskwriter_add_file(image, "BFRT", DOS_TYPE_BINARY,
                                    diskwriter_binary_file(0x5000, std::vector<uint8_t>(879, 1)), 1024, &error));
    // Filling with 0x55 makes any cell the reader did not write easy to spot.
    std::memset(town_map, 0x55, sizeof town_map);
    std::memset(castle_map, 0x55, sizeof castle_map);
    gamedata_load_grid_map(image.bytes.data(), "BVIL", town_map);
    gamedata_load_grid_map(image.bytes.data(), "BFRT", castle_map);
    EXPECT_EQ(town_map[1][0], 1);    // cell (0, 1)
    EXPECT_EQ(town_map[0][1], 22);   // cell (1, 0)
    EXPECT_EQ(town_map[21][39], (uint8_t)(22 * 39 + 21));
    for (int y = 0; y < SETTLEMENT_HEIGHT; y++)
        for (int x = 0; x < SETTLEMENT_WIDTH; x++)
            ASSERT_EQ(castle_map[y][x], 0x55);   // 879 bytes are too few
    // A name that is not in the catalog leaves the map as it was.
    gamedata_load_grid_map(image.bytes.data(), "NOWHERE", castle_map);
    EXPECT_EQ(castle_map[0][0], 0x55);
}

TEST(WorldMaps, FreeingTexturesBeforeAFinishedImportDoesNothing)
{
    // With the import marked unfinished, freeing must not touch any slot. The fake texture name
    // shows it was left alone.
    gamedata_loaded = false;
    gamedata_images[IMAGE_TITLE].texture = 12345;   // never handed to GL
    gamedata_free_textures();
    EXPECT_EQ(gamedata_images[IMAGE_TITLE].texture, 12345u);
    // The slot is reset so later tests in the process start from a zero texture.
    gamedata_images[IMAGE_TITLE].texture = 0;
}

}
