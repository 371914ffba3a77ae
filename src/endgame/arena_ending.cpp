// The two ends of the arena: the victory with its closing sequence, and the
// death text.
#include "endgame/arena_state.hpp"

#include <cstdio>
#include <cstring>

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

namespace {

constexpr int SLOT_SAVED = 1136;             // follows the name on the victory line
constexpr int SLOT_CLOSING_FIRST = 1137;
constexpr int SLOT_FALLEN = 1238;            // follows the name on the death line
constexpr int SLOT_DEATH_LINES[] = {1239, 1240, 1241};
constexpr int LINE_BYTES = CONSOLE_LINE_CHARS + 1;

ScriptStep typed_line(int slot)
{
    char text[LINE_BYTES];
    std::snprintf(text, sizeof text, "^T1%.40s", basic_strings[slot]);
    return script_step_queue(text);
}

}

bool endgame_check_victory()
{
    if (opponent_hit_points > 0 || endgame_item_present())
        return false;
    const char *name = arena_name();
    int pad = 20 - (int)((float)(std::strlen(name) + 21) / 2);
    console_clear();
    console_queuef("^T1%*s%s%s", pad, "", name, basic_strings[SLOT_SAVED]);
    script_start({typed_line(SLOT_CLOSING_FIRST), typed_line(SLOT_CLOSING_FIRST + 1),
                  script_step_wait(2.0f), script_step_queue(""), typed_line(SLOT_CLOSING_FIRST + 2),
                  typed_line(SLOT_CLOSING_FIRST + 3), typed_line(SLOT_CLOSING_FIRST + 4),
                  typed_line(SLOT_CLOSING_FIRST + 5)});
    arena_won = true;
    return true;
}

void endgame_print_death()
{
    console_queuef("^T1%s%s", arena_name(), basic_strings[SLOT_FALLEN]);
    for (int slot : SLOT_DEATH_LINES)
        console_queuef("^T1%s", basic_strings[slot]);
}
