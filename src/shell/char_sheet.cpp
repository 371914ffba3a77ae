// The character sheet: a full screen of text over the play mode, built from
// the record when it opens and freed when it closes. Rows whose value is 0
// or less take no place; the two columns scroll together.
#include "shell/commands.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "diskdata/diskdata.hpp"

// Takes the keyboard focus while the sheet is open; sheet_close hands the focus back only if it
// still points here.
TextInput sheet_input;
// Counted down once per frame by sheet_keys, which empties the field on each of those frames, so
// keys pressed while it is above 0 are dropped.
int sheet_ignore_frames;
int sheet_scroll;

namespace {

constexpr int SLOT_TITLE = 242;
constexpr int SLOT_TITLE_JOIN = 243;
constexpr int SLOT_LEVEL = 244;
constexpr int SLOT_FIRST_QUEST_ITEM = 247;
constexpr const char *SHEET_FOOTER = "UP/DOWN: SCROLL. ANY KEY: CONTINUE--";

constexpr int SHEET_LIST_ROWS = 15;          // the longest list, the weapons
// Fifteen name characters plus up to six value characters and the terminator; snprintf cuts
// anything longer short.
constexpr int SHEET_ROW_BYTES = 22;
constexpr int SHEET_NAME_CHARS = 15;         // a padded row's value starts in column 16
constexpr float SHEET_QUAD_Z = 8;
constexpr float SHEET_TEXT_Z = 9;
// The weapons and spells column starts this many pixels to the right of the left column.
constexpr float SHEET_RIGHT_COLUMN = 147;
constexpr int SHEET_FIRST_ROW = 3;           // below the two heading lines
constexpr int SHEET_ARMOUR_ROW = 11;         // fixed, however many attribute rows show
// Row offsets are in pixels below the sheet's top; a row outside 24..175 is not drawn but still
// moves later rows down, so scrolled rows slide out of the band under the heading and above the
// footer.
constexpr int SHEET_BAND_TOP = 24;
constexpr int SHEET_BAND_BOTTOM = 175;
constexpr float SHEET_FOOTER_Y = 184;
constexpr float SHEET_CURSOR_X = 252;

// Rows of one list, with the values they were made from.
struct SheetList {
    // A row is built for every entry, including those at 0 or less, so count is the number of text
    // objects that must be destroyed.
    TextObject rows[SHEET_LIST_ROWS];
    int32_t values[SHEET_LIST_ROWS];
    int count;
};

// sheet_rows_above_zero walks ids from first to last, so each column's lists must stay next to
// each other in this order.
enum SheetListId {
    SHEET_ATTRIBUTES, SHEET_ARMOUR, SHEET_VEHICLES, SHEET_QUEST_ITEMS, // left column
    SHEET_WEAPONS, SHEET_SPELLS,                                        // right column
    SHEET_LIST_COUNT
};

SheetList sheet_lists[SHEET_LIST_COUNT];
Mesh sheet_quad;
unsigned int sheet_black_texture;
Mat4 sheet_quad_model;
TextObject sheet_title;
TextObject sheet_level;
TextObject sheet_footer;
bool sheet_made;                             // the objects above exist

// Padded example: "SWORD" with value 3 gets 10 spaces, giving "SWORD          3" with the value in
// column 16; unpadded rows put the value straight after the name.
void sheet_make_row(TextObject *row, const char *name, int32_t value, bool padded)
{
    char text[SHEET_ROW_BYTES];
    if (padded) {
        // strnlen is capped at 15, so pad is never negative, and %.15s cuts the name to the same
        // length.
        int pad = SHEET_NAME_CHARS - (int)strnlen(name, SHEET_NAME_CHARS);
        std::snprintf(text, sizeof text, "%.15s%*s%d", name, pad, "", (int)value);
    } else {
        std::snprintf(text, sizeof text, "%.15s%d", name, (int)value);
    }
    text_create(row, text);
}

// Rows named by entries first.. of a name list.
void sheet_build_list(SheetList *list, NameListId names, int first, const int32_t *values,
                      int count, bool padded)
{
    // Set before the rows are built; sheet_destroy_list destroys exactly count rows.
    list->count = count;
    for (int i = 0; i < count; i++) {
        list->values[i] = values[i];
        // first is 1 for kinds counted from 1 (armour, vehicles, weapons) and 0 for attributes and
        // spells.
        sheet_make_row(&list->rows[i], name_list_item(names, first + i), values[i], padded);
    }
}

// Rows named by string slots first..
void sheet_build_string_list(SheetList *list, int first_slot, const int32_t *values, int count)
{
    list->count = count;
    for (int i = 0; i < count; i++) {
        list->values[i] = values[i];
        sheet_make_row(&list->rows[i], basic_strings[first_slot + i], values[i], false);
    }
}

// Draws the rows above 0 from offset p on; returns the offset after them.
int sheet_draw_list(const SheetList *list, float x, float y, int p)
{
    for (int i = 0; i < list->count; i++) {
        if (list->values[i] <= 0)
            continue;
        // Rows still count toward p when they fall outside the band, so the position of every
        // later row follows from sheet_scroll alone.
        if (p >= SHEET_BAND_TOP && p <= SHEET_BAND_BOTTOM)
            text_draw_at(&list->rows[i], x, y + (float)p, SHEET_TEXT_Z);
        p += GLYPH_HEIGHT;
    }
    return p;
}

void sheet_destroy_list(SheetList *list)
{
    for (int i = 0; i < list->count; i++)
        text_destroy(&list->rows[i]);
    list->count = 0;
}

// Counts entries above 0 in every list from first to last inclusive, by the SheetListId order.
int sheet_rows_above_zero(SheetListId first, SheetListId last)
{
    int n = 0;
    for (int id = first; id <= last; id++)
        for (int i = 0; i < sheet_lists[id].count; i++)
            n += sheet_lists[id].values[i] > 0;
    return n;
}

// game_time / 1000 + 1, held at int's limits for any time.
int sheet_level_of(float game_time)
{
    return util_saturating_add(util_saturating_int(game_time / 1000.0f), 1);
}

void sheet_build_lines()
{
    // Both lines fit in 40 characters: the title takes at most 10 + 10 + 15, the level line at
    // most 10 + 4 + 1 + 10 + 1 + 10.
    char line[41];
    std::snprintf(line, sizeof line, "%.10s%.10s%.15s", basic_strings[SLOT_TITLE],
                  basic_strings[SLOT_TITLE_JOIN], player.name);
    text_create(&sheet_title, line);
    char level[12];
    // The buffer holds any int with its sign, but %.4s shows only the first four characters, so a
    // level of 12345 shows as 1234.
    std::snprintf(level, sizeof level, "%d", sheet_level_of(player.game_time));
    std::snprintf(line, sizeof line, "%.10s%.4s %.10s %.10s", basic_strings[SLOT_LEVEL], level,
                  name_list_item(NAME_LIST_RACES, player.race),
                  name_list_item(NAME_LIST_TYPES, player.type));
    text_create(&sheet_level, line);
    text_create(&sheet_footer, SHEET_FOOTER);
}

void sheet_build_lists()
{
    // Reused for each list and sized for the longest one, so this holds only while no kind count
    // is above SHEET_LIST_ROWS.
    int32_t values[SHEET_LIST_ROWS];
    sheet_build_list(&sheet_lists[SHEET_ATTRIBUTES], NAME_LIST_ATTRIBUTES, 0, player.stats,
                     PLAYER_STATS, false);
    for (int k = 1; k <= ARMOUR_KINDS; k++)
        values[k - 1] = player_armour_count(k);
    sheet_build_list(&sheet_lists[SHEET_ARMOUR], NAME_LIST_ARMOUR, 1, values, ARMOUR_KINDS, true);
    for (int k = 1; k <= VEHICLE_KINDS; k++)
        values[k - 1] = player_vehicle_count(k);
    sheet_build_list(&sheet_lists[SHEET_VEHICLES], NAME_LIST_VEHICLES, 1, values, VEHICLE_KINDS,
                     true);
    // The four gems are named from consecutive string slots, not from a name list.
    sheet_build_string_list(&sheet_lists[SHEET_QUEST_ITEMS], SLOT_FIRST_QUEST_ITEM, player.gems, 4);
    for (int k = 1; k <= WEAPON_KINDS; k++)
        values[k - 1] = player_weapon_count(k);
    sheet_build_list(&sheet_lists[SHEET_WEAPONS], NAME_LIST_WEAPONS, 1, values, WEAPON_KINDS, true);
    for (int s = 0; s < SPELL_KINDS; s++)
        values[s] = player_spell_count(s);
    sheet_build_list(&sheet_lists[SHEET_SPELLS], NAME_LIST_SPELLS, 0, values, SPELL_KINDS, true);
}

void sheet_draw(float dt)
{
    // Everything on the sheet is placed relative to the camera, truncated to whole pixels, so the
    // sheet covers the screen even when the mode has scrolled.
    float x = (float)(int)camera_get_x(&window_camera);
    float y = (float)(int)camera_get_y(&window_camera);
    mat4_set_translation(&sheet_quad_model, x, y, SHEET_QUAD_Z);
    mesh_draw(&sheet_quad, sheet_black_texture, &sheet_quad_model,
              camera_get_view_projection(&window_camera));
    text_draw_at(&sheet_title, x, y, SHEET_TEXT_Z);
    text_draw_at(&sheet_level, x, y + GLYPH_HEIGHT, SHEET_TEXT_Z);

    // The attributes' return is dropped: armour restarts at the fixed row 11 whatever number of
    // attribute rows showed.
    int p = (SHEET_FIRST_ROW - sheet_scroll) * GLYPH_HEIGHT;
    sheet_draw_list(&sheet_lists[SHEET_ATTRIBUTES], x, y, p);
    p = (SHEET_ARMOUR_ROW - sheet_scroll) * GLYPH_HEIGHT;
    p = sheet_draw_list(&sheet_lists[SHEET_ARMOUR], x, y, p);
    p = sheet_draw_list(&sheet_lists[SHEET_VEHICLES], x, y, p);
    sheet_draw_list(&sheet_lists[SHEET_QUEST_ITEMS], x, y, p);
    // The right column restarts at row 3 and scrolls by the same sheet_scroll as the left.
    p = (SHEET_FIRST_ROW - sheet_scroll) * GLYPH_HEIGHT;
    p = sheet_draw_list(&sheet_lists[SHEET_WEAPONS], x + SHEET_RIGHT_COLUMN, y, p);
    sheet_draw_list(&sheet_lists[SHEET_SPELLS], x + SHEET_RIGHT_COLUMN, y, p);

    text_draw_at(&sheet_footer, x, y + SHEET_FOOTER_Y, SHEET_TEXT_Z);
    cursor_draw(dt, x + SHEET_CURSOR_X, y + SHEET_FOOTER_Y);
}

void sheet_empty_field()
{
    sheet_input.changed = false;
    sheet_input.text[0] = 0;
    sheet_input.length = 0;
}

void sheet_keys()
{
    if (sheet_ignore_frames > 0) {
        sheet_ignore_frames--;
        sheet_empty_field();
        return;
    }
    if (!sheet_input.changed)
        return;
    // Scrolling needs at least 19 rows because std::clamp needs its low bound at or below the high
    // one: with 22 rows scroll runs 0..3, with 19 it stays 0, with fewer the bound would be
    // negative.
    if (sheet_input.key == KEY_CODE_DOWN || sheet_input.key == KEY_CODE_UP) {
        int n = sheet_longest_column();
        if (n >= SHEET_VISIBLE_ROWS) {
            sheet_scroll += sheet_input.key == KEY_CODE_DOWN ? 1 : -1;
            sheet_scroll = std::clamp(sheet_scroll, 0, n - SHEET_VISIBLE_ROWS);
        }
        // Clearing changed uses up the arrow key so the sheet stays open.
        sheet_input.changed = false;
        return;
    }
    // The closing key must act as no command.
    sheet_dismiss();
    cmd_release_keys();
}

}

// The left column is attributes through quest items, the right weapons and spells.
int sheet_longest_column()
{
    return std::max(sheet_rows_above_zero(SHEET_ATTRIBUTES, SHEET_QUEST_ITEMS),
                    sheet_rows_above_zero(SHEET_WEAPONS, SHEET_SPELLS));
}

void sheet_open()
{
    // Frees any objects from an earlier opening first; this does nothing when none exist.
    sheet_close();
    static const uint8_t black[4] = {0, 0, 0, 255};
    sheet_black_texture = texture_create(1, 1, black);
    // Only two glyph rows high: the black quad backs the heading lines, not the lists.
    mesh_create_rect(&sheet_quad, WINDOW_SCREEN_WIDTH, 2 * GLYPH_HEIGHT, 0, 0, 1, 1);
    mat4_identity(&sheet_quad_model);
    sheet_build_lines();
    sheet_build_lists();
    cursor_create();
    sheet_made = true;

    sheet_input = TextInput{};
    sheet_input.active = true;
    sheet_input.capacity = 2;
    sheet_input.any_key_submits = true;
    input_focus = &sheet_input;
    sheet_ignore_frames = SHEET_IGNORE_FRAMES;
    sheet_scroll = 0;
}

// Drawing comes before the keys, since a closing key frees every object sheet_draw uses.
void sheet_update(float dt)
{
    if (!sheet_made)
        return;
    sheet_draw(dt);
    sheet_keys();
}

// A mode left with the sheet open would otherwise keep its objects, and the
// next mode would hand its frames to a sheet that no longer exists.
void sheet_dismiss()
{
    // Unlike sheet_close, this also clears the shared open flag.
    sheet_is_open = false;
    sheet_close();
}

void sheet_close()
{
    // The guard lets sheet_open, sheet_dismiss and repeated calls all close safely.
    if (!sheet_made)
        return;
    mesh_destroy(&sheet_quad);
    texture_destroy(sheet_black_texture);
    sheet_black_texture = 0;
    text_destroy(&sheet_title);
    text_destroy(&sheet_level);
    text_destroy(&sheet_footer);
    for (SheetList &list : sheet_lists)
        sheet_destroy_list(&list);
    cursor_destroy();
    // Another input may have taken the focus since the sheet opened; only the sheet's own focus is
    // cleared.
    if (input_focus == &sheet_input)
        input_focus = nullptr;
    sheet_input.active = false;
    sheet_made = false;
}
