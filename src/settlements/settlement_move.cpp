// The arrow-key move of towns and castles, with the idle pass and leaving
// the map at the settlement's exit edge.
#include "settlements/settlement_sides.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

constexpr int SLOT_BUMP = 341;
constexpr float STEP_COOLDOWN = 0.1f;
constexpr float BUMP_COOLDOWN = 0.3f;
constexpr float LEAVE_SECONDS = 0.5f;

const SettlementArrow ARROWS[4] = {
    {KEY_SLOT_UP, 0, -1, 117},
    {KEY_SLOT_DOWN, 0, 1, 118},
    {KEY_SLOT_LEFT, -1, 0, 120},
    {KEY_SLOT_RIGHT, 1, 0, 119},
};

bool settlement_bump()
{
    console_print(basic_strings[SLOT_BUMP]);
    audio_play_alert(1);
    cmd_cooldown = BUMP_COOLDOWN;
    return true;
}

}

const SettlementArrow *settlement_held_arrow()
{
    for (const SettlementArrow &arrow : ARROWS)
        if (input_key_flags[arrow.key_slot] != KEY_RELEASED)
            return &arrow;
    return nullptr;
}

bool settlement_on_map(int32_t x, int32_t y)
{
    return x >= 0 && x <= SETTLEMENT_LAST_X && y >= 0 && y <= SETTLEMENT_LAST_Y;
}

bool settlement_cell_blocked(int32_t x, int32_t y)
{
    return settlement_is_castle ? castle_cell_blocked(x, y) : town_cell_blocked(x, y);
}

bool settlement_cmd_move(float dt)
{
    const SettlementArrow *arrow = settlement_held_arrow();
    if (!arrow)
        return cmd_idle_pass(dt);
    cmd_idle_time = 0;
    cmd_echo(arrow->word_slot);
    int32_t x = player.local_x + arrow->dx;
    int32_t y = player.local_y + arrow->dy;
    if (settlement_cell_blocked(x, y))
        return settlement_bump();
    if (settlement_check_leave(arrow->dx, arrow->dy))
        return true;
    // Only one edge is an exit; a map that leaves another open would let
    // the player walk off the screen, so that step counts as a wall.
    if (!settlement_on_map(x, y))
        return settlement_bump();
    player.local_x = x;
    player.local_y = y;
    cmd_cooldown = STEP_COOLDOWN;
    player_spend_step();
    return true;
}

bool settlement_check_leave(int32_t dx, int32_t dy)
{
    if (settlement_is_castle) {
        if (player.local_x + dx >= 0)
            return false;
        castle_exit_reward();
    } else if (player.local_y + dy <= SETTLEMENT_LAST_Y) {
        return false;
    }
    overworld_encounter.monster = -1;
    script_wait_then_switch(LEAVE_SECONDS, &overworld_scene);
    return true;
}
