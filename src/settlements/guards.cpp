// The six guards of a town or a castle: where every visit puts them, how
// they close in on a player who has made them hostile, and how they strike.
#include "settlements/settlement_sides.hpp"

#include <cmath>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

Guard guards[GUARD_COUNT];

namespace {

constexpr int SLOT_GUARD_STRIKES = 593;
constexpr int SLOT_GUARD_MISSES = 594;
constexpr int SLOT_GUARD_HITS = 595;
constexpr int GUARD_SPRITE = 1;
constexpr float GUARD_Z = 2;
constexpr float GUARD_SIGHT = 9.0f;
constexpr float GUARD_REACH = 2.0f;          // below it the player is a neighbour
constexpr float MISS_DELAY = 0.1f;

const GridPos TOWN_CELLS[GUARD_COUNT] = {{17, 20}, {22, 20}, {21, 10}, {3, 11}, {37, 9}, {19, 2}};
const GridPos CASTLE_CELLS[GUARD_COUNT] = {{1, 8}, {17, 8}, {17, 13}, {26, 8}, {27, 15}, {38, 11}};
constexpr int32_t TOWN_HIT_POINTS = 20;
constexpr int32_t CASTLE_HIT_POINTS = 500;

Mesh guard_quad;
Mat4 guard_model;

void guards_place(const GridPos cells[GUARD_COUNT], int32_t hit_points)
{
    for (int i = 0; i < GUARD_COUNT; i++)
        guards[i] = {cells[i].x, cells[i].y, hit_points};
    town_make_figure_quad(GUARD_SPRITE, &guard_quad);
    mat4_identity(&guard_model);
}

void guard_strike()
{
    console_queue(basic_strings[SLOT_GUARD_STRIKES]);
    audio_play_alert(2);
    bool miss = random_float() * (float)player.stats[1] + (float)(4 * player.armour_worn) > 30;
    if (!miss)
        miss = random_float() > 0.75f;
    if (miss) {
        console_queue(basic_strings[SLOT_GUARD_MISSES]);
        cmd_action_delay += MISS_DELAY;
        return;
    }
    double hit_points = player.stats[STAT_HIT_POINTS];
    int32_t damage = (int32_t)(random_float() * 10 + hit_points / 100.0);
    // A castle guard draws again: the town value is drawn and dropped.
    if (settlement_is_castle)
        damage = (int32_t)(random_float() * 20 + hit_points / 75.0);
    player.stats[STAT_HIT_POINTS] -= damage;
    if (player.stats[STAT_HIT_POINTS] < 0)
        player.stats[STAT_HIT_POINTS] = 0;
    status_refresh();
    console_queuef("%s%d", basic_strings[SLOT_GUARD_HITS], damage);
}

}

void guards_init_town() { guards_place(TOWN_CELLS, TOWN_HIT_POINTS); }
void guards_init_castle() { guards_place(CASTLE_CELLS, CASTLE_HIT_POINTS); }

bool settlement_guards_hostile() { return overworld_encounter.monster != 0; }

void guards_turn(Guard *g)
{
    if (!settlement_guards_hostile() || g->hit_points <= 0)
        return;
    int32_t dx = player.local_x - g->x;
    int32_t dy = player.local_y - g->y;
    float d = std::sqrt((float)(dx * dx + dy * dy));
    if (d > GUARD_SIGHT)
        return;
    if (d < GUARD_REACH) {
        guard_strike();
        return;
    }
    // Never diagonally: the row first, then the column. With sy = 0 the
    // first cell is the guard's own, which it blocks itself.
    int32_t sx = util_sign(dx), sy = util_sign(dy);
    if (!guards_cell_blocked(g->x, g->y + sy))
        g->y += sy;
    else if (!guards_cell_blocked(g->x + sx, g->y))
        g->x += sx;
}

bool guards_cell_blocked(int32_t x, int32_t y) { return settlement_cell_blocked(x, y); }

void guards_draw(const Mat4 *view_projection)
{
    for (const Guard &g : guards) {
        mat4_set_translation(&guard_model, 7.0f * (float)g.x, 7.0f * (float)g.y, GUARD_Z);
        mesh_draw(&guard_quad, gamedata_images[IMAGE_SETTLEMENT_SHAPES].texture, &guard_model,
                  view_projection);
    }
}

void guards_destroy() { mesh_destroy(&guard_quad); }
