// The steps of character creation, one frame at a time: six abilities typed
// and confirmed with Enter, race and type taken on their digit, the name,
// then y to keep the character or anything else to start over.
#include "shell/screens.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstring>

namespace {

constexpr float CREATION_ROW = 8;            // the cursor's step down to the next answer
constexpr float CREATION_CONFIRM_X = 203;
constexpr float CREATION_CONFIRM_Y = 128;
constexpr float CREATION_ABILITY_6_Y = 96;   // where the cursor goes after the sixth ability

// Emptied: no character, and no Enter left over for the next step to act on.
void creation_clear_field()
{
    std::memset(creation_input.text, 0, sizeof creation_input.text);
    creation_input.length = 0;
    creation_input.submitted = false;
}

// The decimal value of the field's first `chars` characters; empty is 0.
int creation_field_value(int chars)
{
    int v = 0;
    for (int i = 0; i < chars && creation_input.text[i] >= '0' && creation_input.text[i] <= '9'; i++)
        v = 10 * v + (creation_input.text[i] - '0');
    return v;
}

// Takes the field's submission. A held Enter repeats, and each repeat
// submits again: only the submission of a fresh press counts, or one held
// Enter would take ability 6 as 0 or restart the finished screen.
bool creation_take_enter()
{
    if (!creation_input.submitted)
        return false;
    creation_input.submitted = false;
    if (creation_enter_held)
        return false;
    creation_enter_held = true;
    return true;
}

void create_show_attributes()
{
    for (int i = 0; i < CREATION_ABILITIES; i++) {
        char value[3];
        std::snprintf(value, sizeof value, "%d", player.stats[i + 1]);
        text_set(&creation_texts.ability_values[i], value);
    }
}

void creation_add_bonus(const int *row)
{
    for (int i = 0; i < CREATION_ABILITIES; i++)
        player.stats[i + 1] += row[i];
    create_show_attributes();
}

// Abilities 1 to 5 need 10 to 20 and less than the points left; ability 6
// is taken as typed, even when it drives the points below 0.
void create_accept_attribute()
{
    int v = creation_field_value(2);
    bool tested = creation_step < CREATION_STEP_ABILITY_6;
    if (tested && (v < CREATION_ABILITY_MIN || v > CREATION_ABILITY_MAX || v >= creation_points)) {
        creation_clear_field();
        creation_input.changed = true;
        audio_play_alert(3);
        return;
    }

    char typed[3] = {creation_input.text[0], creation_input.text[1], 0};
    char points[3];
    creation_points -= v;
    std::snprintf(points, sizeof points, "%d", creation_points);
    text_set(&creation_texts.points_left, points);
    text_set(&creation_texts.ability_values[creation_step], typed);
    creation_clear_field();
    creation_input.changed = true;
    creation_cursor_x = (int)CREATION_VALUE_X;
    creation_cursor_y += (int)CREATION_ROW;
    creation_step++;
    text_set(&creation_texts.echo, "");
    // The step grows first, so ability n lands in stats entry n.
    player.stats[creation_step] = v;

    if (creation_step == CREATION_STEP_RACE) {
        create_show_attributes();
        creation_cursor_x = (int)CREATION_CHOICE_X;
        creation_cursor_y = (int)CREATION_ABILITY_6_Y;
    } else if (creation_step <= CREATION_STEP_ABILITY_5 && creation_points <= CREATION_ABILITY_MIN) {
        // No value can pass for the abilities still to come: start over
        // rather than leave the player stuck.
        creation_restart();
    }
}

void create_accept_name()
{
    char c = player.name[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        creation_cursor_x = (int)CREATION_CONFIRM_X;
        creation_cursor_y = (int)CREATION_CONFIRM_Y;
        creation_step = CREATION_STEP_CONFIRM;
        creation_clear_field();
    } else {
        creation_clear_field();
        creation_input.changed = true;
        text_set(&creation_texts.name, "");
    }
}

void create_finish()
{
    player.stats[STAT_HIT_POINTS] = 100;
    player.stats[STAT_COINS] = 100;
    player.food = 100.0f;
    player.world_x = 40;
    player.world_y = 40;
    player.local_x = 0;
    player.local_y = 0;
    player.experience = 1;
    player.game_time = 0.0f;
    player.vehicle = VEHICLE_ON_FOOT;
    player.armour_worn = 1;
    player.weapon_ready = 1;
    player.spell_ready = 0;
    player.ships_destroyed = 0;
    std::memset(player.armour_count, 0, sizeof player.armour_count);
    std::memset(player.vehicle_count, 0, sizeof player.vehicle_count);
    std::memset(player.weapon_count, 0, sizeof player.weapon_count);
    std::memset(player.spell_count, 0, sizeof player.spell_count);
    std::memset(player.gems, 0, sizeof player.gems);
    player_armour_count(1) = 1;
    player_weapon_count(1) = 2;
    save_write();
    scene_switch(&title_scene);
}

void creation_ability_step()
{
    creation_input.changed = false;
    char typed[3] = {creation_input.text[0], creation_input.length > 1 ? creation_input.text[1] : '\0', 0};
    text_set(&creation_texts.echo, typed);
    creation_cursor_x = (int)CREATION_VALUE_X + GLYPH_WIDTH * creation_input.length;
    if (creation_take_enter())
        create_accept_attribute();
}

// The change mark stays set, so this runs every frame until a digit 1 to 4
// comes; anything else is dropped without a sound.
void creation_choice_step()
{
    int v = creation_field_value(CREATION_NUMBER_CAPACITY - 1);
    creation_clear_field();
    if (v < 1 || v > CREATION_CHOICES)
        return;
    creation_cursor_y += (int)CREATION_ROW;
    if (creation_step == CREATION_STEP_RACE) {
        player.race = v;
        text_set(&creation_texts.race_chosen, name_list_item(NAME_LIST_RACES, v));
        creation_step = CREATION_STEP_TYPE;
        creation_add_bonus(creation_race_bonus[v - 1]);
    } else {
        player.type = v;
        text_set(&creation_texts.type_chosen, name_list_item(NAME_LIST_TYPES, v));
        creation_step = CREATION_STEP_NAME;
        creation_input.digits_only = false;
        creation_input.capacity = CREATION_NAME_CAPACITY;
        creation_add_bonus(creation_type_bonus[v - 1]);
    }
}

void creation_name_step()
{
    // Zero-padded, so nothing of an earlier, longer entry reaches the save file.
    std::memset(player.name, 0, sizeof player.name);
    std::memcpy(player.name, creation_input.text, strnlen(creation_input.text, PLAYER_NAME_BYTES - 1));
    text_set(&creation_texts.name, player.name);
    creation_input.changed = false;
    creation_cursor_x = (int)CREATION_CHOICE_X + GLYPH_WIDTH * (int)std::strlen(player.name);
    if (creation_take_enter())
        create_accept_name();
}

void creation_confirm_step()
{
    // Only Enter changes an empty field here (Backspace needs a character).
    if (creation_input.length == 0 && !creation_take_enter()) {
        creation_input.changed = false;
        return;
    }
    char c = creation_input.text[0];
    if (c == 'y' || c == 'Y')
        create_finish();
    else
        creation_restart();
}

}

void create_handle_input(float dt)
{
    // Enter counts as held until another key is pressed or Enter is let go.
    if (input_last_key != KEY_CODE_ENTER)
        creation_enter_held = false;

    // The echo has no place at the confirmation, where it would cover the question.
    float echo_x = creation_step <= CREATION_STEP_ABILITY_6 ? CREATION_VALUE_X : CREATION_CHOICE_X;
    if (creation_step <= CREATION_STEP_NAME)
        text_draw_at(&creation_texts.echo, echo_x, (float)creation_cursor_y, 2);
    cursor_draw(dt, (float)creation_cursor_x, (float)creation_cursor_y);
    if (!creation_input.changed)
        return;

    if (creation_step <= CREATION_STEP_ABILITY_6)
        creation_ability_step();
    else if (creation_step <= CREATION_STEP_TYPE)
        creation_choice_step();
    else if (creation_step == CREATION_STEP_NAME)
        creation_name_step();
    else
        creation_confirm_step();
}
