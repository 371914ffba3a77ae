// Inside towns and castles: walking by a planned path around walls and
// figures, the shop counters and the lord's audience, and leaving.
#include <iterator>
#include <string>

#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "player.hpp"
#include "settlements/settlements.hpp"
#include "settlements/town.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

// W and H count every column and row from zero to the last settlement cell, so plan_path can
// search the whole grid.
constexpr int W = SETTLEMENT_LAST_X + 1, H = SETTLEMENT_LAST_Y + 1;

Cell here() { return {player.local_x, player.local_y}; }

// Walls and figures both block here, so a first plan goes around people.
bool free_cell(Cell c) { return !settlement_cell_blocked(c.x, c.y); }

bool no_wall(Cell c)
{
    // Only the static map of the loaded settlement is read, where zero is floor; figures are
    // ignored, which makes this the fallback walkable test and keeps goal cells off walls.
    const uint8_t(&map)[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH] = settlement_is_castle ? castle_map : town_map;
    return map[c.y][c.x] == 0;
}

bool by_counter(Cell c)
{
    // The cell and its eight neighbours are checked against the town map's values 3 to 8; off-map
    // cells are skipped, so cells on the edge stay in bounds.
    for (int y = c.y - 1; y <= c.y + 1; y++)
        for (int x = c.x - 1; x <= c.x + 1; x++)
            if (settlement_on_map(x, y) && town_map[y][x] >= 3 && town_map[y][x] <= 8)
                return true;
    return false;
}

// The shop areas the counters serve; the player's own cell picks the shop.
bool at_food_counter(Cell c) { return c.x >= 22 && c.x <= 26 && c.y >= 12 && c.y <= 17 && by_counter(c) && no_wall(c); }
bool at_weapon_counter(Cell c) { return c.x >= 11 && c.x <= 16 && c.y >= 14 && c.y <= 17 && by_counter(c) && no_wall(c); }
bool at_armour_counter(Cell c) { return c.x >= 4 && c.x <= 9 && c.y >= 14 && c.y <= 17 && by_counter(c) && no_wall(c); }
bool at_spell_counter(Cell c) { return c.x >= 22 && c.x <= 25 && c.y >= 1 && c.y <= 6 && by_counter(c) && no_wall(c); }
bool at_vehicle_counter(Cell c) { return c.x >= 4 && c.x <= 9 && c.y >= 4 && c.y <= 7 && by_counter(c) && no_wall(c); }
// The throne area is the castle's top-right block, from column 32 and rows 0 to 7.
bool at_throne(Cell c) { return c.x >= 32 && c.y <= 7 && no_wall(c); }
// The town gate is the bottom row and the castle gate is column 0, which is why leaving steps down
// or left.
bool at_town_gate(Cell c) { return c.y == SETTLEMENT_LAST_Y && no_wall(c); }
bool at_castle_gate(Cell c) { return c.x == 0 && no_wall(c); }

bool key_answer(int key)
{
    play_tap(key);
    return play_settle();
}

}

// One key per turn, with a fresh plan each turn because figures move. It is true as soon as the
// goal holds, and false if settling fails or limit_steps turns pass, so a limit of 200 means at
// most 200 keys.
bool town_walk_to(bool (*goal)(Cell), int limit_steps)
{
    for (int turn = 0; turn < limit_steps; turn++) {
        if (!play_settle())
            return false;
        if (goal(here()))
            return true;
        std::vector<Cell> path = plan_path(here(), goal, free_cell, W, H, 0);
        if (path.empty())
            path = plan_path(here(), goal, no_wall, W, H, 0); // figures in the way: bump and retry
        // With no path even through figures, space passes a turn and the walk tries again.
        if (path.empty()) {
            play_tap(GLFW_KEY_SPACE);
            continue;
        }
        play_tap(direction_key(here(), path.front(), 0));
    }
    return false;
}

bool town_walk_to_shop(int shop)
{
    // The index is the shop number: 0 vehicles, 1 spells, 3 armour, 4 weapons, 5 food. Shop 2 has
    // no counter, so it fails like an out-of-range number.
    bool (*const counters[])(Cell) = {at_vehicle_counter, at_spell_counter, nullptr,
                                      at_armour_counter, at_weapon_counter, at_food_counter};
    return shop >= 0 && shop < (int)std::size(counters) && counters[shop] && town_walk_to(counters[shop], 200);
}

bool castle_walk_to_throne() { return town_walk_to(at_throne, 300); }

bool town_buy_food(int tens)
{
    if (!town_walk_to(at_food_counter, 200))
        return false;
    float before = player.food;
    // The answers' results are ignored; the purchase is judged only by food rising.
    key_answer('T');
    key_answer('B');
    // tens must be 0 to 9 so that a single digit key answers.
    key_answer('0' + tens);
    return player.food > before;
}

bool town_buy_weapon(const char *letters)
{
    if (!town_walk_to(at_weapon_counter, 200))
        return false;
    int32_t coins = player.stats[STAT_COINS];
    key_answer('T');
    key_answer('B');
    // letters must hold at least two characters.
    key_answer(letters[0]);
    key_answer(letters[1]);
    return player.stats[STAT_COINS] < coins;
}

bool town_buy_armour(char letter)
{
    if (!town_walk_to(at_armour_counter, 200))
        return false;
    int32_t coins = player.stats[STAT_COINS];
    key_answer('T');
    key_answer('B');
    key_answer(letter);
    return player.stats[STAT_COINS] < coins;
}

bool town_buy_spell(int kind)
{
    if (!town_walk_to(at_spell_counter, 200))
        return false;
    int32_t owned = player_spell_count(kind);
    key_answer('T');
    key_answer('B');
    key_answer(name_list_item(NAME_LIST_SPELLS, kind)[0]);
    if (kind == SPELL_LADDER_DOWN || kind == SPELL_LADDER_UP)
        key_answer(kind == SPELL_LADDER_DOWN ? 'D' : 'U'); // the two spells that share L
    return player_spell_count(kind) > owned;
}

bool town_buy_best_weapon()
{
    int e = shop_tech_level();
    // Weapons are scanned from 7 down to just above the one ready, and the first that qualifies is
    // bought. At tech level 3 the cap is 10 and odd numbers are sold, so 7 is tried first. At
    // level 2 the cap is 5 and only 2 qualifies. If none qualifies, it is true without buying.
    for (int n = 7; n > player.weapon_ready && n >= 1; n--) {
        // The grapnel is no use in a dungeon fight; the town sells its level's parity.
        if (n == 4 || n > 5 * ((e + 1) / 2) || n % 2 != e % 2 || player.stats[STAT_COINS] < shop_price_weapon(n))
            continue;
        std::string letters = std::string(name_list_item(NAME_LIST_WEAPONS, n)).substr(0, 2);
        return town_buy_weapon(letters.c_str()) && play_ready('W', letters.c_str()) && player.weapon_ready == n;
    }
    return true;
}

bool town_buy_vehicle(int kind)
{
    if (!town_walk_to(at_vehicle_counter, 200))
        return false;
    int32_t owned = player_vehicle_count(kind);
    key_answer('T');
    key_answer('B');
    key_answer('0' + kind);
    return player_vehicle_count(kind) > owned;
}

bool play_ready(char kind, const char *letters)
{
    if (!play_settle())
        return false;
    key_answer('R');
    key_answer(kind);
    // Each letter goes in separately with two frames stepped between; success needs the command
    // mode back at the prompt.
    for (int i = 0; letters[i]; i++) {       // typed characters, one at a time
        const char answer[2] = {letters[i], 0};
        play_type(answer);
        play_step(2);
    }
    return play_settle() && cmd_mode == CMD_MODE_PROMPT;
}

bool play_ready_spell(int kind)
{
    if (player.spell_ready == kind)
        return true;
    const char first = name_list_item(NAME_LIST_SPELLS, kind)[0];
    // A second letter follows only for spells starting with L; otherwise the zero ends the string
    // after the first.
    const char letters[3] = {first, (char)(first != 'L' ? 0 : kind == SPELL_LADDER_DOWN ? 'D' : 'U'), 0};
    return play_ready('S', letters) && player.spell_ready == kind;
}

bool town_leave()
{
    if (!town_walk_to(at_town_gate, 200))
        return false;
    play_tap(KEY_CODE_DOWN);
    return play_wait_scene(overworld_scene, 40) && play_settle();
}

bool castle_audience(int service_key)
{
    if (!town_walk_to(at_throne, 300))
        return false;
    play_tap('T');
    if (!play_settle(800))
        return false;
    // The service key is pressed only when talking opened a dialog; either way success means the
    // prompt is back.
    if (service_key != 0 && cmd_mode == CMD_MODE_DIALOG) {
        play_tap(service_key);
        if (!play_settle(800))
            return false;
    }
    return cmd_mode == CMD_MODE_PROMPT;
}

bool castle_buy_hit_points(int tens)
{
    if (!town_walk_to(at_throne, 300))
        return false;
    int32_t before = player.stats[STAT_HIT_POINTS];
    play_tap('T');
    // Buying needs the lord's dialog; 'G' then the digit for tens, and success is judged by hit
    // points rising.
    if (!play_settle(800) || cmd_mode != CMD_MODE_DIALOG)
        return false;
    key_answer('G');
    key_answer('0' + tens);
    return player.stats[STAT_HIT_POINTS] > before;
}

bool castle_leave()
{
    if (!town_walk_to(at_castle_gate, 300))
        return false;
    play_tap(KEY_CODE_LEFT);
    return play_wait_scene(overworld_scene, 40) && play_settle();
}
