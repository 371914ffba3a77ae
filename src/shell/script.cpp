// Timed scripts: a short list of steps run one per frame inside a play mode's
// update, holding the mode still while it runs. At most one runs at a time.
#include "shell/script.hpp"

#include <cstring>
#include <utility>

std::vector<ScriptStep> script_steps;        // empty when no script runs
int script_step_index;

ScriptStep script_step_wait(float seconds)
{
    ScriptStep step = {};
    step.kind = SCRIPT_WAIT;
    step.seconds = seconds;
    return step;
}

ScriptStep script_step_switch(const Scene *scene)
{
    ScriptStep step = {};
    step.kind = SCRIPT_SWITCH_SCENE;
    step.scene = scene;
    return step;
}

namespace {

ScriptStep script_step_text(int kind, const char *text)
{
    ScriptStep step = {};
    step.kind = kind;
    std::memcpy(step.text, text, strnlen(text, CONSOLE_LINE_CHARS));
    return step;
}

}

ScriptStep script_step_queue(const char *text) { return script_step_text(SCRIPT_QUEUE_LINE, text); }
ScriptStep script_step_prompt(const char *text) { return script_step_text(SCRIPT_SET_PROMPT, text); }

void script_start(std::vector<ScriptStep> steps)
{
    script_steps = std::move(steps);
    script_step_index = 0;
}

void script_stop()
{
    script_steps = std::vector<ScriptStep>(); // releases the steps
    script_step_index = 0;
}

int script_update(float dt)
{
    if (script_steps.empty())
        return 0;
    ScriptStep &step = script_steps[script_step_index];
    switch (step.kind) {
    case SCRIPT_WAIT:
        step.seconds -= dt;
        if (step.seconds <= 0)
            script_step_index++;
        break;
    case SCRIPT_SWITCH_SCENE: {
        // The script ends here. The old scene's exit would free these steps
        // while we are inside them, and the new scene's enter may start a
        // script of its own: take the scene, drop the steps, then switch,
        // and touch the runner no more.
        const Scene *next = step.scene;
        script_stop();
        scene_switch(next);
        return 1;
    }
    case SCRIPT_QUEUE_LINE:
        console_queue(step.text);
        script_step_index++;
        break;
    case SCRIPT_SET_PROMPT:
        console_replace_last(step.text);
        script_step_index++;
        break;
    default:
        script_step_index++;
        break;
    }
    if (script_step_index >= (int)script_steps.size())
        script_stop();
    return 1;
}

void script_wait_then_switch(float seconds, const Scene *scene)
{
    script_start({script_step_wait(seconds), script_step_switch(scene)});
}

void script_wait(float seconds)
{
    script_start({script_step_wait(seconds)});
}

void script_queue_wait_replace(const char *first, const char *second, float seconds)
{
    script_start({script_step_queue(first), script_step_wait(seconds), script_step_prompt(second)});
}

void script_wait_then_queue(const char *text, float seconds)
{
    script_start({script_step_wait(seconds), script_step_queue(text)});
}
