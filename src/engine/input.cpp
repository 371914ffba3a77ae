// Keyboard input: command-key flags, the last key pressed and the one
// text-entry field, all fed by the GLFW callbacks during the event poll.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

int input_key_flags[KEY_SLOT_COUNT] = {};
int input_last_key = 0;
TextInput *input_focus = nullptr;

namespace {

// Presses no update has seen yet, and the releases held back for them: a
// tap whose press and release arrive in one poll (a slow frame) would
// otherwise be gone before any update could act on it.
struct InputPending {
    bool pressed[KEY_SLOT_COUNT];            // flag set by a press since the last update
    bool released[KEY_SLOT_COUNT];           // its release, applied after the update
    bool last_pressed;                       // input_last_key set by a press since the last update
    bool last_released;                      // its release, applied after the update
};

InputPending input_pending;

}

const int input_key_codes[KEY_SLOT_COUNT] = {
    KEY_CODE_UP, KEY_CODE_DOWN, KEY_CODE_LEFT, KEY_CODE_RIGHT, ' ',
    'Z', 'Q', 'I', 'G', 'O', 'D', 'R', 'W', 'A', 'S', 'C', 'B', 'X', 'F', 'E', 'T', 'U', 'K',
    'V', 'H',
};

int input_key_slot(int key)
{
    // Looked up, never indexed: key codes run from -1 to 348.
    for (int slot = 0; slot < KEY_SLOT_COUNT; slot++)
        if (input_key_codes[slot] == key)
            return slot;
    return -1;
}

void input_key_callback(GLFWwindow *, int key, int, int action, int)
{
    TextInput *field = input_focus && input_focus->active ? input_focus : nullptr;

    if (field && action == GLFW_PRESS && field->any_key_submits) {
        field->changed = true;
        field->submitted = true;
        field->key = key;
    }
    if (field && (action == GLFW_PRESS || action == GLFW_REPEAT)) {
        if (key == KEY_CODE_BACKSPACE && field->length > 0) {
            field->length--;
            field->text[field->length] = '\0';
            field->changed = true;
            field->key = KEY_CODE_BACKSPACE;
        } else if (key == KEY_CODE_ENTER) {
            field->changed = true;
            field->submitted = true;
            field->key = KEY_CODE_ENTER;
        }
    }

    if (action == GLFW_PRESS) {
        input_last_key = key;
        input_pending.last_pressed = true;
        input_pending.last_released = false;
    } else if (action == GLFW_RELEASE && input_last_key == key) {
        if (input_pending.last_pressed)
            input_pending.last_released = true;
        else
            input_last_key = 0;
    }

    int slot = input_key_slot(key);
    if (slot < 0)
        return;
    int &flag = input_key_flags[slot];
    if (action == GLFW_RELEASE) {
        if (input_pending.pressed[slot] && flag == KEY_PRESSED)
            input_pending.released[slot] = true;
        else
            flag = KEY_RELEASED;
    } else if (action == GLFW_PRESS) {
        // Pressed again in the same poll: the key is down after all.
        input_pending.released[slot] = false;
        if (flag == KEY_RELEASED) {
            flag = KEY_PRESSED;
            input_pending.pressed[slot] = true;
        }
    }
}

void input_frame_done()
{
    for (int slot = 0; slot < KEY_SLOT_COUNT; slot++)
        if (input_pending.released[slot])
            input_key_flags[slot] = KEY_RELEASED;
    if (input_pending.last_released)
        input_last_key = 0;
    input_pending = InputPending{};
}

void input_char_callback(GLFWwindow *, unsigned int codepoint)
{
    TextInput *field = input_focus;
    if (!field || !field->active || codepoint < 32 || codepoint > 126)
        return;
    if (field->digits_only && (codepoint < '0' || codepoint > '9'))
        return;
    // The text holds 40 characters; a larger capacity would write past it.
    int capacity = field->capacity > TEXT_INPUT_BYTES ? TEXT_INPUT_BYTES : field->capacity;
    if (field->length + 1 >= capacity)
        return;
    field->text[field->length] = (char)codepoint;
    field->length++;
    field->text[field->length] = '\0';
    field->changed = true;
}

int input_no_key_down()
{
    if (!window_handle)
        return 1;
    for (int key = 32; key <= 127; key++)
        if (glfwGetKey(window_handle, key) == GLFW_PRESS)
            return 0;
    return 1;
}
