// The space scene: entering from the launch, the play rhythm with space's
// differences (no delay countdown, no sheet, no world's turn; the prompt
// alone comes back after a turn), the dispatcher of the input modes, and
// leaving after a landing.
#include "space/space.hpp"

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

SpaceObject space_objects[SPACE_OBJECTS];
SpaceObject &space_ship_point = space_objects[SPACE_SHIP_POINT];
Mesh space_ship_sprites[3];
bool space_lost;
bool space_docked_unarmoured;

namespace {

constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_ARRIVAL = 1010;

float space_frame_dt;                          // the draw step runs the cockpit with it

bool space_input_closed() { return space_lost; }

// The unarmoured docking ends play once its lines have been shown; the frame
// still draws the console, so the loss lines appear at once.
bool space_pending_loss()
{
    if (space_docked_unarmoured)
        space_ship_lost();
    return false;
}

void space_draw_frame()
{
    if (!cockpit_active) {
        space_draw_sector();
        return;
    }
    if (space_lost)
        return;
    const Mat4 *view_projection = camera_get_view_projection(&window_camera);
    cockpit_update(space_frame_dt);
    cockpit_draw(view_projection);
    space_draw_ship(view_projection);
    if (player.shields <= 0)
        space_ship_lost();
}

int space_console_style()
{
    return space_lost ? PLAY_CONSOLE_LINES_ONLY : PLAY_CONSOLE_STATUS;
}

// The prompt mode's commands, the first that acts ending the list; the ship
// then moves, but only while no command has left the prompt mode (a view
// turned on must not dock or land the ship in the same call).
bool space_prompt_commands(float dt)
{
    bool (*const commands[])() = {space_check_fuel, space_cmd_key_b,       space_cmd_scan,
                                  space_cmd_turn,   space_cmd_toggle_view, space_cmd_hyperjump,
                                  space_cmd_thrust, space_cmd_retro};
    bool turn = false;
    for (auto command : commands)
        if ((turn = command()))
            break;
    if (cmd_mode == CMD_MODE_PROMPT)
        space_move_ship(dt);
    return turn;
}

// The cockpit's commands; the list stops once one of them has left the view
// (H starts the jump with no turn, and F or V must not act during it).
bool space_cockpit_commands()
{
    bool (*const commands[])() = {cockpit_look, space_cmd_scan, cockpit_set_warp,
                                  space_cmd_hyperjump, cockpit_cmd_fire, space_cmd_toggle_view};
    for (auto command : commands) {
        if (command())
            return true;
        if (cmd_mode != CMD_MODE_COCKPIT)
            return false;
    }
    return false;
}

}

bool space_dispatch(float dt)
{
    bool turn = false;
    if (!cmd_cooldown_tick(dt)) {
        if (cmd_mode == CMD_MODE_PROMPT)
            turn = space_prompt_commands(dt);
        else if (cmd_mode == CMD_MODE_CHOOSE_BAY)
            turn = space_cmd_choose_bay();
        else if (cmd_mode == CMD_MODE_COCKPIT)
            turn = space_cockpit_commands();
    }
    if (space_flame_timer > 0)
        space_flame_timer -= dt;
    return turn;
}

void space_enter()
{
    space_lost = false;
    space_docked_unarmoured = false;
    // A landing or a second launch must not carry the view or a jump along.
    cockpit_active = false;
    cockpit_hyperjump_state = 0;
    space_commands_enter();
    cockpit_init();
    galaxy_generate();
    random_seed((uint32_t)(int)(10 * player.ship_y - player.ship_x));
    galaxy_populate_sector();
    for (int e = 0; e < 3; e++)
        space_make_sprite(SPACE_TYPE_SHUTTLE + e, &space_ship_sprites[e]);
    camera_set_position(&window_camera, 0, 0, 10);
    status_set_space_labels();
    status_refresh_space();
    console_queue(basic_strings[SLOT_ARRIVAL]);
    console_queue(basic_strings[SLOT_PROMPT]);
}

void space_update(float dt)
{
    static const PlayMode mode = [] {
        PlayMode m;
        m.input_closed = space_input_closed;
        m.pending = space_pending_loss;
        m.dispatch = space_dispatch;
        m.draw = space_draw_frame;
        m.console_style = space_console_style;
        m.delay_test_only = true;
        m.no_sheet = true;
        m.dispatch_when_dead = true;
        return m;
    }();
    space_frame_dt = dt;
    play_rhythm_update(&mode, dt);
}

void space_exit()
{
    space_commands_exit();
    cockpit_shutdown();
    script_stop();
    for (Mesh &sprite : space_ship_sprites)
        mesh_destroy(&sprite);
    for (SpaceObject &o : space_objects)
        mesh_destroy(&o.mesh);
}

const Scene space_scene = {space_enter, space_update, space_exit};
