// Space flight: the galaxy of 11 by 11 sectors, each described by a code whose
// base-4 digits count its star, planets, station, parked ships and enemies;
// the current sector's objects and the ship flown among them from above; the
// docking at a station and the change of ship; the cockpit view, a picture
// drawn in software where enemies are met, lasers fired and hyperjumps made.
//
// Only space_scene (scenes.hpp) is called from outside. Everything below is
// the module's own state and steps, declared here so that the tests can set
// up a sector, press keys and read back what a rule did. The galaxy is built
// anew from a fixed seed on every launch; the ship's values live in the
// player record (local_x/y the sector, ship_x/y, dir_x/y the velocity,
// shields, fuel, heading, docked, vehicle).
#pragma once

#include <cstdint>

#include "engine/engine.hpp"
#include "scenes.hpp"

// --- Galaxy --------------------------------------------------------------------------
constexpr int GALAXY_SIZE = 11;              // sectors 0..10 each way; flown 1..9
constexpr int GALAXY_CODE_BIAS = 32767;      // an element holds its code minus this
constexpr int GALAXY_HOME = 5;               // the home sector is (5, 5)
constexpr int GALAXY_HOME_CODE = 1301;       // star, planet, station, ships of types 16 and 17
constexpr int GALAXY_ENEMY_UNIT = 16384;     // 4^7: one enemy in digit 7
constexpr uint32_t GALAXY_SEED = 4294967295u;

extern int32_t galaxy_sectors[GALAXY_SIZE][GALAXY_SIZE]; // [x][y], code - 32767
extern const int32_t galaxy_start_codes[10]; // what a sector may be drawn as

int galaxy_digit(int power, int code);       // base-4 digit `power` of the code
int galaxy_code(int x, int y);               // a sector's code; 0 outside the table
int galaxy_code_here();                      // the code of sector (local_x, local_y)
void galaxy_change_here(int delta);          // adds delta to the current sector's code
void galaxy_generate();                      // clears, reseeds and draws every sector
void galaxy_populate_sector();               // the current sector's objects and the ship's place
void space_arrive_sector();                  // a hyperjump's arrival: one sector along the velocity
bool space_cmd_scan();                       // I: the 3 by 3 sectors around; a turn

// --- Sector objects ----------------------------------------------------------------
enum SpaceType {
    SPACE_TYPE_NONE = 0,
    SPACE_TYPE_SHUTTLE = 15,
    SPACE_TYPE_SPACE_SHIP = 16,
    SPACE_TYPE_ENDGAME = 17,
    SPACE_TYPE_PLANET = 18,
    SPACE_TYPE_SHUTTLE_2 = 19,
    SPACE_TYPE_STATION = 20,
    SPACE_TYPE_STAR = 21,
};
constexpr int SPACE_CELL_ENEMY = 8;          // cells of the space shape atlas
constexpr int SPACE_CELL_FLAME = 22;
constexpr int SPACE_CELL_SIGHT = 23;
constexpr int SPACE_ATLAS_CELL = 24;         // pixels per cell side, eight cells a row

// x, y in screen pixels; heading in 64ths of a turn (0 up, 16 right).
struct SpaceObject {
    int32_t x;
    int32_t y;
    int32_t type;                            // a SpaceType; the atlas cell of its sprite
    int32_t heading;
    Mesh mesh;
};
constexpr int SPACE_OBJECTS = 11;
constexpr int SPACE_OBJECT_STATION = 4;      // 0 star, 1-3 planets, 4 station, 5-8 bays
constexpr int SPACE_FIRST_BAY = 5;           // 5 below, 6 left, 7 above, 8 right
constexpr int SPACE_LAST_BAY = 8;
constexpr int SPACE_SHIP_POINT = 9;          // the ship as integers, for distances only

extern SpaceObject space_objects[SPACE_OBJECTS];
extern SpaceObject &space_ship_point;        // entry 9
extern Mesh space_ship_sprites[3];           // the player's ship in cells 15, 16, 17

int space_random_x();                        // 30..249
int space_random_y();                        // 30..129
float space_distance(const int32_t *a, const int32_t *b); // between two (x, y) pairs
void space_make_sprite(int cell, Mesh *sprite); // 15 by 15 from the atlas cell, origin at its centre
void space_clear_object(int entry);          // empty: no sprite, type 0, at (-15, -15)

// --- Scene ---------------------------------------------------------------------------
extern bool space_lost;                      // the ship is lost; play has ended
extern bool space_docked_unarmoured;         // docked without a suit: lost once the queue is shown

void space_enter();                          // launch values, cockpit, galaxy, home sector, greeting
void space_update(float dt);                 // the play rhythm with space's differences
void space_exit();                           // releases what space made
bool space_dispatch(float dt);               // the commands of the current input mode; true: a turn

// --- Flight, docking and ship changes --------------------------------------------------
extern float space_flame_timer;              // the thrust flame shows while above 0
extern int32_t space_flame_dx;               // the flame's place relative to the ship
extern int32_t space_flame_dy;
extern Mesh space_flame_quad;
extern Mesh space_sight_quad;

bool space_take_key(int slot);               // a pressed key flag, marked handled; arrows act once per press
void space_echo(int word_slot);              // the prompt and the command's word over the bottom line
void space_commands_enter();                 // launch values of the ship; the flame and sight quads
void space_commands_exit();                  // releases the quads
bool space_check_fuel();                     // any key with no fuel: refused once per press
bool space_cmd_key_b();                      // B: the ship's name; a turn
bool space_cmd_turn();                       // LEFT, RIGHT: a quarter turn for 2 fuel
bool space_cmd_thrust();                     // UP: one unit along the nose for 5 fuel
bool space_cmd_retro();                      // DOWN: one unit against the nose; leaves a station
bool space_cmd_choose_bay();                 // arrows after a paid docking: board that bay
void space_move_ship(float dt);              // 3 pixels a second per unit, wrapping; then proximity
void space_check_proximity();                // star, planet, station and parked ships within 15
void space_try_dock();                       // the station's docking lines, else a knock
void space_dock();                           // docked: pay, or be refused, or lose the ship
void space_collision();                      // a knock: bounced back, a quarter of the shields gone
void space_ship_lost();                      // the end of play: the four closing lines
bool space_board_ship(int bay, int heading); // takes the bay's ship, refitted; false on an empty bay
void space_fuel_cost(int amount);            // fuel down, not below 0; the panel refreshed
void space_object_transform(Mat4 *model, float x, float y, float z, float heading);
void space_draw_sector();                    // objects, then the ship
void space_draw_ship(const Mat4 *view_projection); // flame and ship, or the sight in the cockpit

// --- Cockpit view and combat ------------------------------------------------------------
constexpr int COCKPIT_WIDTH = 280;
constexpr int COCKPIT_HEIGHT = 192;
constexpr int COCKPIT_STARS = 14;

struct CockpitStar {
    float x;
    float y;
};

extern uint8_t cockpit_pixels[COCKPIT_HEIGHT][COCKPIT_WIDTH][4]; // RGBA, top row first
extern bool cockpit_dirty;                   // a pixel changed since the last upload
extern bool cockpit_active;                  // the view is on
extern int cockpit_enemy_count;              // enemies left in the sector
extern int32_t cockpit_vanish_x;             // where the ship looks: (128, 64) ahead
extern int32_t cockpit_vanish_y;
extern float cockpit_warp;                   // 1..9
extern CockpitStar cockpit_stars[COCKPIT_STARS];
extern float cockpit_enemy_x;
extern float cockpit_enemy_y;
extern bool cockpit_enemy_visible;
extern float cockpit_enemy_aim_time;         // seconds in the firing window since its last shot
extern float cockpit_own_shot_timer;         // a shot shows while above 0
extern float cockpit_enemy_shot_timer;
extern int cockpit_hyperjump_state;          // 0 none, 1 speeding up, 2 holding, 3 slowing
extern float cockpit_hyperjump_hold;

void cockpit_init();                         // stars, panel and frame, texture and quads
void cockpit_shutdown();                     // ticker off; texture and quads released
void cockpit_update(float dt);               // one frame: shots, or the jump, stars and enemy
void cockpit_draw(const Mat4 *view_projection); // uploads when changed; picture, then the enemy
void cockpit_reset_stars();                  // look ahead; 14 stars at random in the window
void cockpit_reset_enemy();                  // after a kill: its shot erased, hidden at (0, 0)
void cockpit_plot(int x, int y, uint8_t r, uint8_t g, uint8_t b); // one pixel, clipped
void cockpit_line(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b); // 4-connected
void cockpit_fire_lasers();                  // the two orange beams; the shot shows 0.5 s
void cockpit_tick_own_shot(float dt);        // erases the beams when the time is up
void cockpit_tick_enemy_shot(float dt);      // erases the enemy's shot when the time is up
void cockpit_update_enemy(float dt);         // drift, visibility, aim and fire, wrap
bool cockpit_enemy_in_sight();               // inside the gun sight's box
void cockpit_hyperjump_step(float dt);       // the jump's warp ramp and arrival
void cockpit_move_stars(float dt);           // streams the stars from the vanishing point

bool space_cmd_toggle_view();                // V: the cockpit view on or off; a turn
bool cockpit_look();                         // arrows and Space: where to look; never a turn
bool cockpit_set_warp();                     // a held digit 1..9: the warp; a turn
bool space_cmd_hyperjump();                  // H: refused from above; in the cockpit the jump starts
bool cockpit_cmd_fire();                     // F: the lasers; a kill when the enemy is in sight
