// Shared ground for the command, sheet and rhythm tests: our own message
// texts and name lists, a freshly made character, the command state at its
// start values, and a keyboard whose held keys the test decides.
#pragma once

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "shell/commands.hpp"
#include "shell/console.hpp"
#include "support/harness.hpp"

namespace commands_fixture {

inline bool key_held;                        // what ready_no_key_down sees
inline int fake_no_key_down() { return key_held ? 0 : 1; }

inline void set_slot(int slot, const char *text)
{
    std::snprintf(basic_strings[slot], BASIC_STRING_BYTES, "%s", text);
}

inline void set_list(NameListId id, std::initializer_list<const char *> names)
{
    NameList &list = name_lists[id];
    if (list.items)
        for (int i = 0; i < list.count; i++)
            std::free(list.items[i]);
    std::free(list.items);
    list.count = (int)names.size();
    list.items = (char **)std::calloc(names.size(), sizeof(char *));
    int i = 0;
    for (const char *name : names)
        list.items[i++] = strdup(name);
}

inline void load_texts()
{
    for (auto [slot, text] : std::initializer_list<std::pair<int, const char *>>{
             {98, "CMD? "}, {99, "WAIT"}, {198, "READY"}, {199, "WEAPON, ARMOUR OR SPELL?"},
             {205, "WEAPON: "}, {206, " IS NO WEAPON"}, {207, "NOT OWNED: "}, {208, "READIED: "},
             {210, "ARMOUR: "}, {211, " IS NO ARMOUR"}, {212, "NOT OWNED: "}, {213, "WEARING: "},
             {214, "SPELL: "}, {216, "U OR D"}, {220, "NO SUCH SPELL"}, {224, " UNKNOWN"},
             {225, "LACKING: "}, {226, "SPELL SET: "}, {242, "SAGA "}, {243, "OF "},
             {244, "LEVEL "}, {247, "HORN "}, {248, "SEA CHART "}, {249, "OWL FEATHER "},
             {250, "BONE FLUTE "}})
        set_slot(slot, text);
    set_list(NAME_LIST_ATTRIBUTES, {"HEALTH ", "BRAWN ", "DEFTNESS ", "HARDINESS ", "SHREWDNESS ",
                                    "GUILE ", "LORE ", "CROWNS "});
    // Every armour's first letter differs.
    set_list(NAME_LIST_ARMOUR, {"UNCLAD", "CORSELET", "BRIGANDINE", "GAMBESON", "DRAKE HIDE",
                                "VEILWEAVE"});
    set_list(NAME_LIST_VEHICLES, {"V0", "V1", "V2", "V3", "V4", "V5", "V6"});
    // Every weapon's first two letters differ.
    set_list(NAME_LIST_WEAPONS, {"UNARMED", "BATON", "SICKLE", "HARPOON", "WHIP", "SCIMITAR",
                                 "TRIDENT", "SLING", "BLOWPIPE", "CROSSBOW", "MATTOCK", "JAVELIN",
                                 "KATAR", "PIKE", "BOLAS", "QUARTERSTAFF"});
    // Spells 5 and 6 begin with L, 0 and 3 with P; the others' first letters differ.
    set_list(NAME_LIST_SPELLS, {"PENANCE", "GLOAMING", "RUSTWORD", "PYRE", "FARSIGHT", "LODESTONE",
                                "LANTERN", "HUSH", "ECHO", "VEIL", "DUSKFALL"});
    set_list(NAME_LIST_RACES, {"", "MARCHER", "REEDMAN", "OXHEART", "CRICKET"});
    set_list(NAME_LIST_TYPES, {"", "YEOMAN", "PILGRIM", "SCHOLAR", "TINKER"});
}

// A character as creation leaves it.
inline void new_character()
{
    player = PlayerRecord{};
    int32_t stats[PLAYER_STATS] = {100, 15, 20, 12, 18, 10, 15, 100};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 1;
    player.type = 1;
    std::strcpy(player.name, "ARIN");
    player.food = 100;
    player.experience = 1;
    player.armour_worn = 1;
    player.weapon_ready = 1;
    player_armour_count(1) = 1;
    player_weapon_count(1) = 2;
}

inline void reset_commands()
{
    cmd_mode = CMD_MODE_PROMPT;
    cmd_cooldown = cmd_idle_time = cmd_action_delay = 0;
    player_turn_taken = player_respawn_pending = false;
    sheet_dismiss();
    ready_step = READY_IDLE;
    ready_waited = true;
    ready_input = TextInput{};
    ready_no_key_down = fake_no_key_down;
    key_held = false;
    cmd_release_keys();
    input_last_key = 0;
    input_frame_done();
    input_focus = nullptr;
    script_stop();
    console_reset();
}

// Key events through the real callbacks; the character comes with the press.
inline void press(int key, unsigned int character = 0)
{
    harness_key(key, GLFW_PRESS);
    if (character)
        harness_char(character);
    key_held = true;
}

// The release comes in a later poll: the calls made since the press count
// as the update that saw it.
inline void release(int key)
{
    input_frame_done();
    harness_key(key, GLFW_RELEASE);
    key_held = false;
}

inline std::string console_line(int i) { return console_lines[i].chars; }

}
