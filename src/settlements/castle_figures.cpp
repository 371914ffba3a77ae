// The castle's own figures: a thief who roams and steals weapons when he
// walks into the player, a follower locked in a cell who wanders while the
// guards are calm and walks at the player once they are not, and the lord's
// figure, who never moves; the castle's occupancy test and the reward for
// leading the follower out through the west gate.
#include "settlements/castle.hpp"

#include <cmath>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

GridPos castle_thief;
GridPos castle_follower;
GridPos castle_lord_figure;
int32_t castle_key_kind;
int32_t castle_open_door = -1;

namespace {

constexpr GridPos THIEF_CELL = {37, 6};
constexpr GridPos FOLLOWER_CELL = {37, 14};
constexpr GridPos LORD_CELL = {35, 4};
constexpr GridPos DOOR_CELLS[2] = {{33, 16}, {37, 16}};

constexpr int SLOT_THIEF_BUMPS = 821;        // and 822
constexpr int SLOT_PACK_PICKED = 823;
constexpr int SLOT_FREED = 636;              // 636..638
constexpr int SLOT_CRAFT = 639;              // 639..644
constexpr int FREED_LINES = 3;
constexpr int CRAFT_LINES = 6;
constexpr int32_t FREED_GIFT = 3000;
constexpr int32_t GATE_LAST_X = 4;           // the follower must stand this close to the gate
constexpr float CRAFT_TIME = 7000.0f;
constexpr int32_t CRAFT_SHIPS = 20;
constexpr int CRAFT_CELL = 3;                // world cell (3, 3)

bool at(const GridPos &p, int32_t x, int32_t y) { return p.x == x && p.y == y; }
bool is_player(int32_t x, int32_t y) { return x == player.local_x && y == player.local_y; }

// -1, 0 or 1 from one draw each: x first, then y.
void random_step(int32_t *sx, int32_t *sy)
{
    *sx = (int32_t)(random_float() * 3) - 1;
    *sy = (int32_t)(random_float() * 3) - 1;
}

void thief_steals()
{
    for (int kind = 1; kind <= WEAPON_KINDS; kind++)
        if (player_weapon_count(kind) > 0 && kind != player.weapon_ready)
            player_weapon_count(kind) -= 1;
    if ((float)player.stats[5] > random_float() * 50) {
        console_print(basic_strings[SLOT_PACK_PICKED]);
        audio_play_alert(2);
    }
}

}

void castle_place_figures()
{
    castle_thief = THIEF_CELL;
    castle_follower = FOLLOWER_CELL;
    castle_lord_figure = LORD_CELL;
}

bool castle_cell_blocked(int32_t x, int32_t y)
{
    if (!settlement_on_map(x, y))
        return false;                        // the west gate relies on it
    for (const Guard &g : guards)
        if (g.x == x && g.y == y)
            return true;
    if (at(castle_thief, x, y) || at(castle_follower, x, y) || at(castle_lord_figure, x, y))
        return true;
    if (castle_open_door >= 0 && at(DOOR_CELLS[castle_open_door], x, y))
        return false;
    return castle_map[y][x] != 0;
}

void castle_thief_turn()
{
    if (castle_thief.x < 0)
        return;
    int32_t sx, sy;
    random_step(&sx, &sy);
    if (sx == 0 && sy == 0)
        return;
    int32_t x = castle_thief.x + sx, y = castle_thief.y + sy;
    if (x < 0)
        return;                              // he never leaves by the gate
    if (castle_cell_blocked(x, y)) {
        if (random_float() > 0.8f) {
            console_print(basic_strings[SLOT_THIEF_BUMPS]);
            console_print(basic_strings[SLOT_THIEF_BUMPS + 1]);
        }
        return;
    }
    if (is_player(x, y)) {
        thief_steals();
        return;
    }
    castle_thief = {x, y};
}

void castle_follower_turn()
{
    if (castle_follower.x < 0)
        return;
    int32_t sx, sy;
    if (settlement_guards_hostile()) {
        int32_t dx = player.local_x - castle_follower.x;
        int32_t dy = player.local_y - castle_follower.y;
        if (std::sqrt((float)(dx * dx + dy * dy)) < 2.0f)
            return;
        // A blocked diagonal is not straightened: the follower just waits.
        sx = util_sign(dx);
        sy = util_sign(dy);
    } else {
        random_step(&sx, &sy);               // drawn even while locked in
        if (sx == 0 && sy == 0)
            return;
    }
    int32_t x = castle_follower.x + sx, y = castle_follower.y + sy;
    if (castle_cell_blocked(x, y) || is_player(x, y))
        return;
    castle_follower = {x, y};
}

void castle_world_turn()
{
    castle_thief_turn();
    castle_follower_turn();
    for (Guard &g : guards)
        guards_turn(&g);
}

void castle_exit_reward()
{
    if (castle_follower.x > GATE_LAST_X || castle_follower.y <= 0)
        return;                              // a gone follower stands at (-1, -1)
    for (int i = 0; i < FREED_LINES; i++)
        console_queuef("^T1%s", basic_strings[SLOT_FREED + i]);
    player.stats[STAT_HIT_POINTS] = util_saturating_add(player.stats[STAT_HIT_POINTS], FREED_GIFT);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], FREED_GIFT);
    player.experience = util_saturating_add(player.experience, FREED_GIFT);
    status_refresh();
    if (player.game_time > CRAFT_TIME && player.ships_destroyed >= CRAFT_SHIPS) {
        for (int i = 0; i < CRAFT_LINES; i++)
            console_queuef("^T1%s", basic_strings[SLOT_CRAFT + i]);
        world_objects[CRAFT_CELL][CRAFT_CELL] = VEHICLE_ENDGAME;
    }
}
