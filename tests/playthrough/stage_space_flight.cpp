// Flying inside a sector, seen from above: straight legs planned around the
// sector's objects, each flown by thrusts and brakes that put the ship on an
// exact pixel, the docking on a station's approach line with the change of
// ship that follows, and the shuttle's descent onto the planet.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <queue>

#include "engine/gl.hpp"
#include "player.hpp"
#include "shell/script.hpp"
#include "shell/shell.hpp"
#include "space/space.hpp"
#include "support/harness.hpp"

namespace {

// The pixels on which the ship may stop: beyond them it wraps to the other edge.
constexpr int X_MIN = 15, X_MAX = 264, Y_MIN = 10, Y_MAX = 149;
constexpr int GRID_W = X_MAX - X_MIN + 1, GRID_H = Y_MAX - Y_MIN + 1;
constexpr float TOUCH = 15;                  // an object acts on a ship this close
constexpr float PIXELS_PER_UNIT = 3 * PLAY_DT; // one unit of velocity, per frame
constexpr int TOP_SPEED = 3;
constexpr int LEG_COST = 4096;               // a leg's stop and start outweigh any length

bool trace() { return std::getenv("TAVELON_PLAYTHROUGH_TRACE") != nullptr; }

bool flying() { return harness_scene_is(space_scene) && !space_lost; }

bool takes_input()
{
    return console_queue_pending() == 0 && script_steps.empty() && cmd_action_delay <= 0 && cmd_cooldown <= 0;
}

float distance_to(int entry, int x, int y)
{
    const int32_t point[2] = {x, y};
    return space_distance(point, &space_objects[entry].x);
}

// How far the cell lies from the nearest object, leaving one entry out.
float room_at(int x, int y, int skip = -1)
{
    float nearest = 1e9f;
    for (int e = 0; e <= SPACE_LAST_BAY; e++)
        if (e != skip && space_objects[e].type != SPACE_TYPE_NONE)
            nearest = std::min(nearest, distance_to(e, x, y));
    return nearest;
}

bool on_grid(Cell c) { return c.x >= X_MIN && c.x <= X_MAX && c.y >= Y_MIN && c.y <= Y_MAX; }

bool free_cell(Cell c) { return on_grid(c) && room_at(c.x, c.y) > TOUCH; }

Cell ship_cell() { return {(int)std::floor(player.ship_x), (int)std::floor(player.ship_y)}; }

// A straight run along one axis (0 x, 1 y) towards `sign`, stopped on the
// pixel `target` of that axis.
struct Leg {
    int axis, sign, target;
};

// Dijkstra over cells and the direction of arrival: fewest legs first, then
// the shortest way. The goal may lie where an object acts (the planet); the
// cells before it may not.
std::vector<Leg> plan_legs(Cell from, bool (*goal)(Cell))
{
    const int DX[4] = {1, -1, 0, 0}, DY[4] = {0, 0, 1, -1};
    auto state = [](Cell c, int d) { return ((c.y - Y_MIN) * GRID_W + (c.x - X_MIN)) * 4 + d; };
    std::vector<int> cost(GRID_W * GRID_H * 4, INT_MAX), came(GRID_W * GRID_H * 4, -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    if (!on_grid(from))
        return {};
    for (int d = 0; d < 4; d++) {
        Cell n = {from.x + DX[d], from.y + DY[d]};
        if (on_grid(n) && (free_cell(n) || goal(n))) {
            cost[state(n, d)] = LEG_COST + 1;
            open.push({LEG_COST + 1, state(n, d)});
        }
    }
    while (!open.empty()) {
        auto [c, s] = open.top();
        open.pop();
        if (c > cost[s])
            continue;
        int d = s % 4;
        Cell at = {s / 4 % GRID_W + X_MIN, s / 4 / GRID_W + Y_MIN};
        if (goal(at)) {
            std::vector<Leg> legs;
            for (int i = s; i >= 0; i = came[i]) {
                Cell p = {i / 4 % GRID_W + X_MIN, i / 4 / GRID_W + Y_MIN};
                int axis = i % 4 < 2 ? 0 : 1;
                int sign = i % 4 % 2 == 0 ? 1 : -1;
                if (legs.empty() || legs.front().axis != axis || legs.front().sign != sign)
                    legs.insert(legs.begin(), Leg{axis, sign, axis == 0 ? p.x : p.y});
            }
            return legs;
        }
        if (!free_cell(at))
            continue;                        // a goal that is no waypoint
        for (int d2 = 0; d2 < 4; d2++) {
            Cell n = {at.x + DX[d2], at.y + DY[d2]};
            if (!on_grid(n) || (n.x == from.x && n.y == from.y) || (!free_cell(n) && !goal(n)))
                continue;
            int next = c + 1 + (d2 == d ? 0 : LEG_COST);
            if (next < cost[state(n, d2)]) {
                cost[state(n, d2)] = next;
                came[state(n, d2)] = s;
                open.push({next, state(n, d2)});
            }
        }
    }
    return {};
}

// The unit the nose points along, on one axis.
int nose(int axis)
{
    switch (player.heading) {
    case 0: return axis == 1 ? -1 : 0;
    case 16: return axis == 0 ? 1 : 0;
    case 32: return axis == 1 ? 1 : 0;
    case 48: return axis == 0 ? -1 : 0;
    default: return 0;
    }
}

// Thrust adds a unit along the nose, the retro thrust one against it.
int push_key(int axis, int sign) { return nose(axis) == sign ? KEY_CODE_UP : KEY_CODE_DOWN; }

bool turn_to(int heading)
{
    for (int i = 0; i < 3 && player.heading != heading; i++) {
        int turn = (heading - player.heading + 64) % 64;
        if (!pilot_press(turn == 48 ? KEY_CODE_LEFT : KEY_CODE_RIGHT))
            return false;
    }
    return player.heading == heading;
}

bool turn_to_axis(int axis)
{
    if (nose(axis) != 0)
        return true;
    return turn_to(player.heading == 0 || player.heading == 32 ? 16 : 0) && nose(axis) != 0;
}

// Pixels covered while braking from `speed` to one unit, with a frame to spare.
float braking_distance(int speed)
{
    return PIXELS_PER_UNIT * (speed * (speed + 1) / 2.0f + (player.fuel <= 0 ? speed : 0)) + 1.5f;
}

// Arrives at one unit of speed, so the ship passes every pixel of the last
// stretch and stops on the target. Without fuel a key acts a frame late,
// so the ship is steered by where it will be after one more frame.
bool fly_leg(const Leg &leg)
{
    if (!turn_to_axis(leg.axis))
        return false;
    for (int frame = 0; frame < 1500; frame++) {
        if (!flying() || player.docked)
            return false;
        float pos = leg.axis == 0 ? player.ship_x : player.ship_y;
        int speed = (leg.axis == 0 ? player.dir_x : player.dir_y) * leg.sign;
        int across = leg.axis == 0 ? player.dir_y : player.dir_x;
        if (across != 0 || speed < 0)
            return false;
        if (speed == 0 && (int)std::floor(pos) == leg.target)
            return true;
        float ahead = pos + leg.sign * (player.fuel <= 0 ? speed * PIXELS_PER_UNIT : 0);
        float left = leg.sign > 0 ? leg.target - ahead : ahead - (leg.target + 1);
        if (trace())
            std::printf("  at %.2f speed %d, %.2f to go, fuel %d\n", pos, speed, left, player.fuel);
        bool ok = true;
        if ((int)std::floor(ahead) == leg.target || (speed > 1 && left <= braking_distance(speed)))
            ok = pilot_press(push_key(leg.axis, -leg.sign));
        else if (left < 0)
            return false;                    // passed it
        else if (speed == 0 || (speed < TOP_SPEED && left > braking_distance(speed + 1) + 2 * PIXELS_PER_UNIT * (speed + 1)))
            ok = pilot_press(push_key(leg.axis, leg.sign));
        else
            play_step();
        if (!ok)
            return false;
    }
    return false;
}

bool fly_legs(const std::vector<Leg> &legs)
{
    for (const Leg &leg : legs) {
        if (trace())
            std::printf("leg axis %d sign %d to %d from (%.2f, %.2f) fuel %d\n", leg.axis, leg.sign, leg.target,
                        player.ship_x, player.ship_y, player.fuel);
        if (!fly_leg(leg))
            return false;
    }
    return true;
}

Cell goal_cell;
bool at_goal_cell(Cell c) { return c.x == goal_cell.x && c.y == goal_cell.y; }

float room_wanted;
bool roomy(Cell c) { return on_grid(c) && room_at(c.x, c.y) >= room_wanted; }

int planet_entry;
bool over_planet(Cell c) { return distance_to(planet_entry, c.x, c.y) <= TOUCH && room_at(c.x, c.y, planet_entry) > TOUCH; }

// A docking line: the ship's offset from the station there, the bay its
// ship is left in, the heading, and the way out from the station along it.
struct Approach {
    int bay, dx, dy, heading, out_x, out_y;
};
constexpr Approach APPROACHES[4] = {
    {7, 1, -13, 32, 0, -1},                  // from above, moving down
    {8, 14, 1, 48, 1, 0},                    // from the right, moving left
    {5, 0, 14, 0, 0, 1},                     // from below, moving up
    {6, -13, 0, 16, -1, 0},                  // from the left, moving right
};
constexpr int RUN_IN = 3;                    // pixels of the last straight run to the line

// The run-in to the line touches nothing but the station.
bool clear_run_in(const Approach &a, Cell line)
{
    if (space_objects[a.bay].type != SPACE_TYPE_NONE)
        return false;
    for (int k = 0; k <= RUN_IN; k++) {
        Cell c = {line.x + k * a.out_x, line.y + k * a.out_y};
        if (!on_grid(c) || room_at(c.x, c.y, SPACE_OBJECT_STATION) <= TOUCH)
            return false;
    }
    Cell start = {line.x + RUN_IN * a.out_x, line.y + RUN_IN * a.out_y};
    return free_cell(start);
}

int bay_key(int bay)
{
    switch (bay) {
    case 5: return KEY_CODE_DOWN;
    case 6: return KEY_CODE_LEFT;
    case 7: return KEY_CODE_UP;
    default: return KEY_CODE_RIGHT;
    }
}

bool wanted_type(int have, int want)
{
    if (want == SPACE_TYPE_SHUTTLE || want == SPACE_TYPE_SHUTTLE_2)
        return have == SPACE_TYPE_SHUTTLE || have == SPACE_TYPE_SHUTTLE_2;
    return have == want;
}

// Backs out of the bay against the nose until only the station is near,
// and then clear of it too or at the edge, where the ship would wrap; stops.
bool back_out()
{
    if (!pilot_press(KEY_CODE_DOWN))
        return false;
    for (int frame = 0; frame < 200; frame++) {
        if (!flying())
            return false;
        Cell c = ship_cell();
        Cell next = {(int)std::floor(player.ship_x + player.dir_x * PIXELS_PER_UNIT),
                     (int)std::floor(player.ship_y + player.dir_y * PIXELS_PER_UNIT)};
        if (room_at(c.x, c.y, SPACE_OBJECT_STATION) > TOUCH && (room_at(c.x, c.y) > TOUCH + 2 || !on_grid(next)))
            return pilot_press(KEY_CODE_UP) && player.dir_x == 0 && player.dir_y == 0;
        play_step();
    }
    return false;
}

}

bool pilot_wait_input(int limit)
{
    for (int i = 0; i < limit && flying(); i++) {
        if (takes_input())
            return true;
        play_step();
    }
    return flying() && takes_input();
}

bool pilot_press(int key, int also)
{
    if (!pilot_wait_input())
        return false;
    // Without fuel the sector view answers a fresh key with a refusal; a key
    // still held once that line has been shown is taken.
    bool dry = cmd_mode == CMD_MODE_PROMPT && player.fuel <= 0;
    harness_key(key, GLFW_PRESS);
    if (also)
        harness_key(also, GLFW_PRESS);
    play_step();
    if (dry) {
        for (int i = 0; i < 40 && harness_scene_is(space_scene) && !takes_input(); i++)
            play_step();
        play_step();
    }
    harness_key(key, GLFW_RELEASE);
    if (also)
        harness_key(also, GLFW_RELEASE);
    return flying();
}

bool pilot_push(int axis, int sign)
{
    return turn_to_axis(axis) && pilot_press(push_key(axis, sign));
}

bool pilot_fly_to_room(float room)
{
    if (room_at(ship_cell().x, ship_cell().y) >= room)
        return true;
    room_wanted = room;
    std::vector<Leg> legs = plan_legs(ship_cell(), roomy);
    return !legs.empty() && fly_legs(legs);
}

bool pilot_dock_and_board(int type)
{
    const SpaceObject &station = space_objects[SPACE_OBJECT_STATION];
    if (station.type != SPACE_TYPE_STATION || cockpit_active || player.docked)
        return false;
    // The shortest way to the start of a free run-in.
    std::vector<Leg> best;
    const Approach *chosen = nullptr;
    for (const Approach &a : APPROACHES) {
        Cell line = {station.x + a.dx, station.y + a.dy};
        if (!clear_run_in(a, line))
            continue;
        goal_cell = {line.x + RUN_IN * a.out_x, line.y + RUN_IN * a.out_y};
        std::vector<Leg> legs = plan_legs(ship_cell(), at_goal_cell);
        if (at_goal_cell(ship_cell()) || (!legs.empty() && (!chosen || legs.size() < best.size()))) {
            best = legs;
            chosen = &a;
        }
    }
    if (!chosen || !fly_legs(best) || !turn_to(chosen->heading) || !pilot_press(KEY_CODE_UP))
        return false;
    for (int frame = 0; frame < 20 && flying() && !player.docked; frame++)
        play_step();
    if (!player.docked || cmd_mode != CMD_MODE_CHOOSE_BAY || !pilot_wait_input())
        return false;
    for (int bay = SPACE_FIRST_BAY; bay <= SPACE_LAST_BAY; bay++)
        if (wanted_type(space_objects[bay].type, type))
            return pilot_press(bay_key(bay)) && cmd_mode == CMD_MODE_PROMPT && back_out();
    return false;
}

bool pilot_land()
{
    planet_entry = -1;
    for (int e = 0; e <= SPACE_LAST_BAY; e++)
        if (space_objects[e].type == SPACE_TYPE_PLANET)
            planet_entry = e;
    if (planet_entry < 0 || player.vehicle != VEHICLE_SHUTTLE || cockpit_active || player.docked)
        return false;
    std::vector<Leg> legs = plan_legs(ship_cell(), over_planet);
    if (legs.empty())
        return false;
    // The last leg ends where the planet takes the shuttle; the landing's
    // wait then holds the keys until the overworld is back.
    fly_legs(legs);
    return play_wait_scene(overworld_scene, 40) && play_settle();
}
