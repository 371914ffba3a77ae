// The final opponent: asleep until disturbed, then fighting, fleeing when
// hurt and falling when its hit points are gone; it rises again slowly while
// the item is still in the hall. Its attacks are in opponent_attacks.cpp.
#include "endgame/arena_state.hpp"
#include "endgame/opponent.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

int32_t opponent_x;
int32_t opponent_y;
int32_t opponent_hit_points;
int32_t opponent_state;
Mesh opponent_quad;
int32_t opponent_frame;
Mat4 opponent_model;

namespace {

constexpr int SLOT_STIRS = 1224;
constexpr int SLOT_STRIKES = 1225;
constexpr int SLOT_WEAVES = 1226;
constexpr int SLOT_FALLS = 1134;
constexpr int SLOT_SILENCE = 1135;
constexpr int CELL_AWAKE = 1;
constexpr int CELL_FLEEING = 6;
constexpr int CELL_DOWN = 7;
constexpr int32_t RALLY = 500;               // above this it fights rather than flees

// The preferred step toward (sx, sy): straight along y when that cell is
// free, else straight along x when that one is; then the step is made if
// its cell is free. False when it stays.
bool opponent_step(int sx, int sy)
{
    if (sy != 0 && endgame_cell_is_free(opponent_x, opponent_y + sy))
        sx = 0;
    else if (endgame_cell_is_free(opponent_x + sx, opponent_y))
        sy = 0;
    if ((sx == 0 && sy == 0) || !endgame_cell_is_free(opponent_x + sx, opponent_y + sy))
        return false;
    opponent_x += sx;
    opponent_y += sy;
    return true;
}

}

void endgame_opponent_init()
{
    opponent_x = 15;
    opponent_y = 6;
    opponent_state = OPPONENT_ASLEEP;
    opponent_frame = 0;
    opponent_hit_points = 1000;
    mat4_identity(&opponent_model);
    endgame_opponent_set_frame(CELL_AWAKE);
}

void endgame_opponent_set_frame(int32_t n)
{
    if (n == opponent_frame)
        return;
    if (opponent_frame != 0)
        mesh_destroy(&opponent_quad);
    arena_sprite_quad(&opponent_quad, n);
    opponent_frame = n;
}

void endgame_opponent_set_fleeing()
{
    opponent_state = OPPONENT_FLEEING;
    endgame_opponent_set_frame(CELL_FLEEING);
}

void endgame_opponent_set_down()
{
    opponent_state = OPPONENT_DOWN;
    endgame_opponent_set_frame(CELL_DOWN);
}

void endgame_opponent_wake()
{
    if (opponent_state == OPPONENT_ASLEEP)
        opponent_state = OPPONENT_FIGHTING;
}

void endgame_opponent_turn()
{
    if (opponent_state == OPPONENT_ASLEEP) {
        if (random_float() > 0.8f)
            console_queue(basic_strings[SLOT_STIRS]);
        return;
    }
    if (opponent_state == OPPONENT_DOWN) {
        opponent_hit_points = util_saturating_add(opponent_hit_points, 25);
        if (opponent_hit_points <= 0)
            return;
        endgame_opponent_set_fleeing();      // and flees in the same turn
    }
    endgame_spark_start();
    if (opponent_state == OPPONENT_FLEEING)
        endgame_opponent_flee();
    else
        endgame_opponent_fight();
}

void endgame_opponent_fight()
{
    int32_t dx = player.local_x - opponent_x;
    int32_t dy = player.local_y - opponent_y;
    float d = opponent_distance();
    if (d < 1.5f) {
        console_queue(basic_strings[SLOT_STRIKES]);
        opponent_melee();
        return;
    }
    if (d < 7.0f && random_float() > 0.5f) {
        console_queue(basic_strings[SLOT_WEAVES]);
        opponent_magic();
        return;
    }
    if (opponent_step(util_sign(dx), util_sign(dy)))
        endgame_opponent_set_frame(CELL_AWAKE);
}

void endgame_opponent_flee()
{
    int sx = -util_sign(player.local_x - opponent_x);
    int sy = -util_sign(player.local_y - opponent_y);
    if (opponent_step(sx, sy)) {
        endgame_opponent_set_frame(CELL_FLEEING);
        return;
    }
    // Cornered: it gathers strength, and turns to fight once it has enough.
    opponent_hit_points = util_saturating_add(opponent_hit_points, 10);
    if (opponent_hit_points > RALLY) {
        opponent_state = OPPONENT_FIGHTING;
        endgame_opponent_set_frame(CELL_AWAKE);
    }
}

void endgame_opponent_damage(int32_t n)
{
    opponent_hit_points = util_saturating_add(opponent_hit_points, -(int64_t)n);
    if (opponent_hit_points > RALLY || opponent_state == OPPONENT_DOWN)
        return;
    if (opponent_hit_points > 0) {
        endgame_opponent_set_fleeing();
        return;
    }
    endgame_opponent_set_down();
    console_queue(basic_strings[SLOT_FALLS]);
    audio_play_alert(3);
    script_start({script_step_wait(2.0f), script_step_queue(basic_strings[SLOT_SILENCE]),
                  script_step_wait(2.0f)});
}

void endgame_opponent_draw(const Mat4 *view_projection)
{
    mat4_set_translation(&opponent_model, 15.0f * opponent_x, 15.0f * opponent_y, 1);
    mesh_draw(&opponent_quad, arena_atlas_texture(), &opponent_model, view_projection);
}

void endgame_opponent_free()
{
    mesh_destroy(&opponent_quad);
    opponent_frame = 0;
}
