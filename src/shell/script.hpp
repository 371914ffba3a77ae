// The script runner's state (read by the tests).
#pragma once

#include <vector>

#include "shell/shell.hpp"

extern std::vector<ScriptStep> script_steps; // the running script; empty when none runs
extern int script_step_index;                // the step to run next
