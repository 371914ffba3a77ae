// The cockpit view: turning it on and off, the hyperjump to a neighbouring
// sector, and the fight. The enemy drifts by where the ship looks; the
// player steers it with the look keys into the sight's rows, holds it there
// by looking up and down in turn, sweeps it across into the sight and fires
// before it has stayed long enough in the firing window to shoot.
#include <cstdio>
#include <cstdlib>

#include "engine/gl.hpp"
#include "player.hpp"
#include "shell/shell.hpp"
#include "space/space.hpp"
#include "support/harness.hpp"

namespace {

// Where the ship looks, as the look keys set it.
constexpr int LOOK_LEFT_X = 80, LOOK_RIGHT_X = 176, AHEAD_X = 128;
constexpr int LOOK_UP_Y = 40, LOOK_DOWN_Y = 88, AHEAD_Y = 64;
// The sight's middle, and the rows in which the enemy counts as held.
constexpr float SIGHT_MID_X = 127.5f, SIGHT_MID_Y = 61.5f;
constexpr float ROWS_LOW = 58, ROWS_HIGH = 65;
constexpr float SIGHT_LOW = 57, SIGHT_HIGH = 66;

bool trace() { return std::getenv("TAVELON_PLAYTHROUGH_TRACE") != nullptr; }

// The enemy's next row with the ship looking as it does now.
float next_row(float y, float step)
{
    if (cockpit_vanish_y == LOOK_UP_Y)
        return y + step;
    if (cockpit_vanish_y == LOOK_DOWN_Y)
        return y - step;
    return y > AHEAD_Y ? y + step : y < AHEAD_Y ? y - step : y;
}

// The look key for this frame, or 0: rows first, then columns; while the
// rows are held the columns may change only when the next row stays in them.
int look_key(float x, float y)
{
    float step = (11 - cockpit_warp) * PLAY_DT;
    int want_y = y < SIGHT_MID_Y ? LOOK_UP_Y : LOOK_DOWN_Y;
    bool held = y >= ROWS_LOW && y < ROWS_HIGH;
    // Until the rows are held the enemy drifts away from the middle, out of the firing window.
    int want_x = !held ? AHEAD_X : x < SIGHT_MID_X ? LOOK_LEFT_X : LOOK_RIGHT_X;
    bool x_wrong = cockpit_vanish_x != want_x, y_wrong = cockpit_vanish_y != want_y;
    float y_next = next_row(y, step);
    if (x_wrong && (!y_wrong || (held && y_next >= SIGHT_LOW + 0.5f && y_next < SIGHT_HIGH - 0.5f)))
        return want_x == LOOK_LEFT_X ? KEY_CODE_LEFT : want_x == LOOK_RIGHT_X ? KEY_CODE_RIGHT : GLFW_KEY_SPACE;
    if (y_wrong)
        return want_y == LOOK_UP_Y ? KEY_CODE_UP : KEY_CODE_DOWN;
    return 0;
}

}

bool pilot_view(bool on)
{
    if (cockpit_active == on)
        return true;
    return pilot_press('V') && pilot_wait_input() && cockpit_active == on;
}

bool pilot_jump(int dx, int dy)
{
    if (cockpit_active || player.docked || player.dir_x != 0 || player.dir_y != 0)
        return false;
    int from_x = player.local_x, from_y = player.local_y;
    // The velocity gives the jump its way: one unit on each axis wanted.
    if ((dx != 0 && !pilot_push(0, dx)) || (dy != 0 && !pilot_push(1, dy)))
        return false;
    if (player.dir_x != dx || player.dir_y != dy || !pilot_view(true) || !pilot_press('H')
        || cmd_mode != CMD_MODE_HYPERJUMP)
        return false;
    for (int frame = 0; frame < 200 && cmd_mode == CMD_MODE_HYPERJUMP; frame++)
        play_step();
    if (trace())
        std::printf("jumped from (%d, %d) to (%d, %d): %d enemies, fuel %d\n", from_x, from_y, player.local_x,
                    player.local_y, cockpit_enemy_count, player.fuel);
    return cmd_mode == CMD_MODE_COCKPIT && pilot_wait_input();
}

bool pilot_fight(int limit_frames)
{
    for (int frame = 0; frame < limit_frames; frame++) {
        if (!harness_scene_is(space_scene) || space_lost || !cockpit_active)
            return false;
        if (cockpit_enemy_count <= 0)
            return pilot_wait_input();
        if (!pilot_wait_input(0)) {
            play_step();
            continue;
        }
        float x = cockpit_enemy_x, y = cockpit_enemy_y;
        int look = look_key(x, y);
        bool shoot = x >= 121 && x < 134 && y >= SIGHT_LOW && y < SIGHT_HIGH;
        if (trace())
            std::printf("enemy (%.2f, %.2f) looking (%d, %d) aim %.2f shields %d%s\n", x, y, cockpit_vanish_x,
                        cockpit_vanish_y, cockpit_enemy_aim_time, player.shields, shoot ? " fire" : "");
        if (!look && !shoot)
            play_step();
        else if (!pilot_press(shoot ? 'F' : look, shoot ? look : 0))
            return false;
    }
    return false;
}
