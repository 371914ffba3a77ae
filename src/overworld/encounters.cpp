// The monster group present: the encounter roll, the group's attacks in the
// world's turn, and the group barring the player's way with its glyph.
#include "overworld/overworld_internal.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

#include <cstdlib>

// Heap-owned; created when the group bars the way, freed by overworld_free_monster_glyph, and null
// when there is none.
Mesh *overworld_monster_quad;
Mat4 overworld_monster_model;

namespace {

// Monster ids 6 to 20 are a present group; -1 and 0 both mean none.
constexpr int FIRST_GROUP = 6;
constexpr int LAST_GROUP = 20;
// Terrain class c takes the c-th 16-pixel column of the shapes image.
constexpr int SHAPE_SIZE = 16;               // a cell of the world shapes image

// Classes above rough (impassable and the places) count as land.
int encounter_class()
{
    int c = world_terrain_here() >> 4;
    return c > TERRAIN_ROUGH ? TERRAIN_LAND : c;
}

// Floats throughout: in double, r * r * g rounds differently near whole numbers.
float hit_points_of(float scale, float base, float g)
{
    // The two draws are taken in this order, which a scripted random sequence must follow. For
    // example, scale 40, base 30, g 5 and both draws 0.5 give 20 + 30 + 1.25 = 51.25.
    float r1 = random_float();
    float r2 = random_float();
    return scale * r1 + base + r2 * r2 * g;
}

const char *group_name() { return monster_record(overworld_encounter.monster).name; }

}

bool overworld_group_present()
{
    return overworld_encounter.monster >= FIRST_GROUP && overworld_encounter.monster <= LAST_GROUP;
}

void overworld_roll_encounter()
{
    // The class is read before any draw; one draw in ten goes on, and on land only half of those,
    // so one roll in twenty.
    int c = encounter_class();
    if (random_float() > 0.1f)
        return;
    if (c == TERRAIN_LAND && random_float() > 0.5f)
        return;
    float g = (float)util_saturating_int(player.game_time / 100.0f);
    Encounter &e = overworld_encounter;
    if (c == TERRAIN_WATER) {
        // Water gives monsters 6 to 9, land 15 to 20, other terrain 10 to 14; hit points grow with
        // the monster's place in its range and with game_time / 100.
        e.monster = (int)(4.0f * random_float() + 6.0f);
        e.hit_points = util_saturating_int(hit_points_of(20.0f * (float)(e.monster - 4), 30.0f, g));
    } else if (c == TERRAIN_LAND) {
        e.monster = (int)(6.0f * random_float() + 15.0f);
        e.hit_points = util_saturating_int(hit_points_of(10.0f * (float)(e.monster - 14), 10.0f, g));
    } else {
        e.monster = (int)(5.0f * random_float() + 10.0f);
        e.hit_points = util_saturating_int(hit_points_of(20.0f * (float)(e.monster - 9), 30.0f, g));
    }
    float r = random_float();
    // There is always at least one member: 1 + trunc(r * r * group_factor).
    e.count = util_saturating_add(util_saturating_int(r * r * monster_record(e.monster).group_factor), 1);
}

void overworld_monsters_turn()
{
    if (!overworld_group_present()) {
        overworld_roll_encounter();
        return;
    }
    const Encounter &e = overworld_encounter;
    console_queuef("^1%.26s^0", basic_strings[252]);
    console_queuef("^1%.8s %d %s%s^0", basic_strings[253], e.count, group_name(), e.count > 1 ? "s" : "");
    audio_play_alert(2);

    int a = player.armour_worn;
    // Armour 0 to 3 gives f of 0, 2, 4 or 6, and any more armour only 5; vehicles 4 to 6 add 5.
    // For example, armour 3 with no such vehicle gives 3 + 18 / 10 = 4.
    int f = 2 * a > 6 ? 5 : 2 * a;
    if (player.vehicle >= 4 && player.vehicle <= 6)
        f += 5;
    int defence = a + (a * f) / 10;
    float strength = monster_record(e.monster).strength;
    int hits = 0;
    for (int i = 0; i < e.count; i++) {
        float r = 15.0f * random_float();
        int h = (int)(r * r);
        // h runs from 0 to 224; a member misses only when h is at most both the defence and 80, so
        // above 80 it always hits.
        if (h <= defence && h <= 80)
            continue;
        hits++;
        int &hp = player.stats[STAT_HIT_POINTS];
        hp = util_saturating_add(hp, -(int64_t)util_saturating_int(strength * random_float() + 1.0f));
        // Hit points never go below 0 here.
        if (hp < 0)
            hp = 0;
    }
    console_queuef("^1%.8s%d%.10s%d^0", basic_strings[256], hits, basic_strings[257], e.count - hits);
    status_refresh();
}

// Does nothing without a quad; frees the GL objects before the Mesh itself.
void overworld_free_monster_glyph()
{
    if (!overworld_monster_quad)
        return;
    mesh_destroy(overworld_monster_quad);
    delete overworld_monster_quad;
    overworld_monster_quad = nullptr;
}

// Returns true when the move may go ahead: no group, or an escape. Escape comes from stats 1 and 2
// over 400 (30 and 20 give 0.125) or from vehicle + 2 beating 14 times a draw.
bool overworld_encounter_blocks(int32_t dx, int32_t dy)
{
    if (overworld_group_present()) {
        float escape = (float)((int64_t)player.stats[1] + player.stats[2]) / 400.0f;
        bool away = escape > random_float() || (float)(player.vehicle + 2) > 14.0f * random_float();
        if (!away) {
            console_queuef("^1%.15s %.8s^0", basic_strings[121], group_name());
            overworld_monster_shown = true;
            // The old glyph goes first, so repeated blocks do not leak a quad.
            overworld_free_monster_glyph();
            int c = encounter_class();
            int width = gamedata_images[IMAGE_WORLD_SHAPES].width;
            overworld_monster_quad = new Mesh{};
            mesh_create_rect(overworld_monster_quad, SHAPE_SIZE, SHAPE_SIZE,
                             hires_image_texcoord((float)(SHAPE_SIZE * c), width), 0.0f,
                             hires_image_texcoord((float)(SHAPE_SIZE * (c + 1)), width), 1.0f);
            // Beside the player, unwrapped, as the map shows it at the seam.
            mat4_set_translation(&overworld_monster_model, (float)(WORLD_TILE_WIDTH * (player.world_x + dx)),
                                 (float)(WORLD_TILE_HEIGHT * (player.world_y + dy)), 3.0f);
            return false;
        }
    }
    // Escaping ends the encounter: the group is left behind, not carried along.
    overworld_encounter.monster = 0;
    overworld_monster_shown = false;
    return true;
}
