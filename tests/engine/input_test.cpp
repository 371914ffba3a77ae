// Key flags, last key and the text-entry field under tables of event sequences;
// FRAME_DONE marks the end of an update, so events between two of them come in
// one poll.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
// PRESS, REPEAT and RELEASE reach the key callback with the matching GLFW action, and CHAR reaches
// the char callback. HANDLE, RESET_FLAGS and OWNER_CLEARS stand for what game code does between
// callbacks.
enum EventKind { PRESS, REPEAT, RELEASE, CHAR, HANDLE, RESET_FLAGS, OWNER_CLEARS, FRAME_DONE };

struct Event {
    EventKind kind;
    int code;                                // key code, code point or key slot
};

// The field's state before the events. When focused is set, input_focus points at the field. The
// text is copied with strcpy, so it must fit in the field's buffer.
struct FieldSetup {
    bool focused;
    bool active;
    int capacity;
    bool digits_only;
    bool any_key_submits;
    const char *text;                        // initial content
};

// What must hold after every event has run. flags lists only the slots not expected to be
// released. key is the field's own key, checked separately from the global input_last_key.
struct InputCase {
    const char *name;
    FieldSetup field;
    std::vector<Event> events;
    std::map<int, int> flags;                // slot -> state; every other slot released
    int last_key;
    const char *text;
    bool changed;
    bool submitted;
    int key;
};

// NO_FIELD leaves input_focus null, so only the flags and the last key are in play. PLAIN is
// focused, active, takes any printable character and has capacity 41.
const FieldSetup NO_FIELD = {false, false, 0, false, false, ""};
const FieldSetup PLAIN = {true, true, 41, false, false, ""};

// Replays the events in order, passing a null window, and a scancode and mods of 0 to the
// callbacks.
void run(const std::vector<Event> &events)
{
    for (const Event &e : events) {
        switch (e.kind) {
        case PRESS: input_key_callback(nullptr, e.code, 0, GLFW_PRESS, 0); break;
        case REPEAT: input_key_callback(nullptr, e.code, 0, GLFW_REPEAT, 0); break;
        case RELEASE: input_key_callback(nullptr, e.code, 0, GLFW_RELEASE, 0); break;
        case CHAR: input_char_callback(nullptr, (unsigned int)e.code); break;
        case HANDLE: input_key_flags[e.code] = KEY_HANDLED; break;
        case RESET_FLAGS:
            for (int &f : input_key_flags)
                f = KEY_RELEASED;
            break;
        // This writes through input_focus, so it is only valid in cases that have a focused field.
        case OWNER_CLEARS:
            input_focus->changed = false;
            input_focus->submitted = false;
            break;
        case FRAME_DONE: input_frame_done(); break;
        }
    }
}

// One CHAR event per byte. The cast through unsigned char keeps bytes above 127 from turning
// negative.
std::vector<Event> type(const char *s)
{
    std::vector<Event> out;
    for (; *s; s++)
        out.push_back({CHAR, (unsigned char)*s});
    return out;
}
}

TEST(Input, EventSequences)
{
    const FieldSetup digits3 = {true, true, 3, true, false, ""};
    const FieldSetup cap2 = {true, true, 2, false, false, ""};
    const FieldSetup abc = {true, true, 41, false, false, "abc"};
    const FieldSetup any_ab = {true, true, 41, false, true, "ab"};
    const FieldSetup any_empty = {true, true, 41, false, true, ""};
    const FieldSetup inactive = {true, false, 41, false, false, "x"};
    // Capacity appears to count a terminator: capacity 2 holds "A" from "AB", and capacity 3 holds
    // "12" from "1a2x3" once letters are dropped.
    const FieldSetup huge = {true, true, 500, false, false, ""};

    // Some worked cases. In "A, B, release A" the last key falls back to B, but releasing B while
    // A is held gives 0. A Z tapped inside one poll keeps its flag until FRAME_DONE lets it go. In
    // the capacity case, 500 is held to 40 characters, so the tail "EXTRA" is dropped.
    const std::vector<InputCase> cases = {
        {"held arrow sets its flag once", NO_FIELD,
         {{PRESS, 262}, {REPEAT, 262}, {REPEAT, 262}},
         {{KEY_SLOT_RIGHT, KEY_PRESSED}}, 262, "", false, false, 0},
        {"handled stays handled through repeats", NO_FIELD,
         {{PRESS, 262}, {HANDLE, KEY_SLOT_RIGHT}, {REPEAT, 262}, {REPEAT, 262}},
         {{KEY_SLOT_RIGHT, KEY_HANDLED}}, 262, "", false, false, 0},
        {"release clears a handled flag", NO_FIELD,
         {{PRESS, 'A'}, {HANDLE, KEY_SLOT_A}, {FRAME_DONE, 0}, {RELEASE, 'A'}, {PRESS, 'A'}},
         {{KEY_SLOT_A, KEY_PRESSED}}, 'A', "", false, false, 0},
        {"a press swallowed by a reset stays swallowed while held", NO_FIELD,
         {{PRESS, 'A'}, {RESET_FLAGS, 0}, {REPEAT, 'A'}},
         {}, 'A', "", false, false, 0},
        {"last key: A, B, release A leaves B", NO_FIELD,
         {{PRESS, 'A'}, {PRESS, 'B'}, {FRAME_DONE, 0}, {RELEASE, 'A'}},
         {{KEY_SLOT_B, KEY_PRESSED}}, 'B', "", false, false, 0},
        {"last key: A, B, release A, release B gives 0", NO_FIELD,
         {{PRESS, 'A'}, {PRESS, 'B'}, {FRAME_DONE, 0}, {RELEASE, 'A'}, {RELEASE, 'B'}},
         {}, 0, "", false, false, 0},
        {"last key: A, B, release B gives 0 while A is held", NO_FIELD,
         {{PRESS, 'A'}, {PRESS, 'B'}, {FRAME_DONE, 0}, {RELEASE, 'B'}},
         {{KEY_SLOT_A, KEY_PRESSED}}, 0, "", false, false, 0},
        {"a tap within one poll stays down for the update", NO_FIELD,
         {{PRESS, 'Z'}, {RELEASE, 'Z'}},
         {{KEY_SLOT_Z, KEY_PRESSED}}, 'Z', "", false, false, 0},
        {"and is let go after it, handled or not", NO_FIELD,
         {{PRESS, 'Z'}, {RELEASE, 'Z'}, {PRESS, 'A'}, {RELEASE, 'A'}, {HANDLE, KEY_SLOT_A},
          {FRAME_DONE, 0}},
         {}, 0, "", false, false, 0},
        {"a digit tapped within one poll is the last key for the update", NO_FIELD,
         {{PRESS, '7'}, {RELEASE, '7'}},
         {}, '7', "", false, false, 0},
        {"press, release, press in one poll leaves the key down", NO_FIELD,
         {{PRESS, 'Z'}, {RELEASE, 'Z'}, {PRESS, 'Z'}, {FRAME_DONE, 0}},
         {{KEY_SLOT_Z, KEY_PRESSED}}, 'Z', "", false, false, 0},
        {"a release after the update that saw the press acts at once", NO_FIELD,
         {{PRESS, 'Z'}, {FRAME_DONE, 0}, {RELEASE, 'Z'}},
         {}, 0, "", false, false, 0},
        {"a held key let go and pressed in one poll is a new press", NO_FIELD,
         {{PRESS, 'Z'}, {HANDLE, KEY_SLOT_Z}, {FRAME_DONE, 0}, {RELEASE, 'Z'}, {PRESS, 'Z'}},
         {{KEY_SLOT_Z, KEY_PRESSED}}, 'Z', "", false, false, 0},
        {"a reset in the update swallows a tap for good", NO_FIELD,
         {{PRESS, 'Z'}, {RELEASE, 'Z'}, {RESET_FLAGS, 0}, {FRAME_DONE, 0}, {REPEAT, 'Z'}},
         {}, 0, "", false, false, 0},
        {"a field takes a tap at once; its key is the last key for the update", PLAIN,
         {{PRESS, 'Q'}, {CHAR, 'q'}, {RELEASE, 'Q'}, {PRESS, 257}, {RELEASE, 257}},
         {{KEY_SLOT_Q, KEY_PRESSED}}, 257, "q", true, true, 257},
        {"keys without a flag still set the last key", NO_FIELD,
         {{PRESS, 'J'}, {PRESS, '7'}},
         {}, '7', "", false, false, 0},
        {"an unknown key is stored as -1", NO_FIELD,
         {{PRESS, -1}},
         {}, -1, "", false, false, 0},
        {"the highest key code has no flag", NO_FIELD,
         {{PRESS, GLFW_KEY_LAST}},
         {}, GLFW_KEY_LAST, "", false, false, 0},
        {"digits field of capacity 3 takes two digits, no letters", digits3,
         type("1a2x3"),
         {}, 0, "12", true, false, 0},
        {"capacity 2 holds one character", cap2,
         type("AB"),
         {}, 0, "A", true, false, 0},
        {"printable range is 32 to 126", PLAIN,
         {{CHAR, 31}, {CHAR, 127}, {CHAR, 0x263A}, {CHAR, ' '}, {CHAR, '~'}},
         {}, 0, " ~", true, false, 0},
        {"backspace on an empty field changes nothing", PLAIN,
         {{PRESS, 259}},
         {}, 259, "", false, false, 0},
        {"held backspace deletes one character per repeat", abc,
         {{PRESS, 259}, {REPEAT, 259}},
         {}, 259, "a", true, false, 259},
        {"enter submits on press and again on every repeat", PLAIN,
         {{PRESS, 257}, {OWNER_CLEARS, 0}, {REPEAT, 257}},
         {}, 257, "", true, true, 257},
        {"keypad enter neither submits nor sets a flag", PLAIN,
         {{PRESS, 335}},
         {}, 335, "", false, false, 0},
        {"the callbacks never clear changed or submitted", PLAIN,
         {{PRESS, 257}, {RELEASE, 257}, {PRESS, 259}, {RELEASE, 259}, {PRESS, 'A'}},
         {{KEY_SLOT_A, KEY_PRESSED}}, 'A', "", true, true, 257},
        {"any-key mode: backspace submits and deletes", any_ab,
         {{PRESS, 259}},
         {}, 259, "a", true, true, 259},
        {"any-key mode: a printable key submits and is appended", any_empty,
         {{PRESS, 'Q'}, {CHAR, 'q'}},
         {{KEY_SLOT_Q, KEY_PRESSED}}, 'Q', "q", true, true, 'Q'},
        {"any-key mode: an arrow submits with its code; repeats do not", any_empty,
         {{PRESS, 264}, {OWNER_CLEARS, 0}, {REPEAT, 264}},
         {{KEY_SLOT_DOWN, KEY_PRESSED}}, 264, "", false, false, 264},
        {"an inactive field takes nothing", inactive,
         {{PRESS, 257}, {PRESS, 259}, {CHAR, 'z'}},
         {}, 259, "x", false, false, 0},
        {"a capacity above 41 holds 40 characters", huge,
         type("0123456789012345678901234567890123456789EXTRA"),
         {}, 0, "0123456789012345678901234567890123456789", true, false, 0},
    };

    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Ending an update first lets go of any tap left pending by the previous case before the
        // flags are cleared.
        input_frame_done();
        for (int &f : input_key_flags)
            f = KEY_RELEASED;
        input_last_key = 0;
        TextInput field = {};
        field.active = c.field.active;
        field.capacity = c.field.capacity;
        field.digits_only = c.field.digits_only;
        field.any_key_submits = c.field.any_key_submits;
        // The field starts with the setup's text, and its length is taken from that text.
        std::strcpy(field.text, c.field.text);
        field.length = (int)std::strlen(c.field.text);
        input_focus = c.field.focused ? &field : nullptr;

        run(c.events);

        // Every slot is checked, not only the listed ones, so a flag set on an unexpected slot
        // fails the case.
        for (int slot = 0; slot < KEY_SLOT_COUNT; slot++) {
            auto it = c.flags.find(slot);
            EXPECT_EQ(input_key_flags[slot], it == c.flags.end() ? KEY_RELEASED : it->second)
                << "slot " << slot;
        }
        EXPECT_EQ(input_last_key, c.last_key);
        EXPECT_STREQ(field.text, c.text);
        EXPECT_EQ(field.length, (int)std::strlen(c.text));
        EXPECT_EQ(field.changed, c.changed);
        EXPECT_EQ(field.submitted, c.submitted);
        EXPECT_EQ(field.key, c.key);
        // The field is local to this iteration, so the focus pointer is cleared before the field
        // goes out of scope.
        input_focus = nullptr;
    }
    // Leaves the input globals released and empty for later tests.
    input_frame_done();
    for (int &f : input_key_flags)
        f = KEY_RELEASED;
    input_last_key = 0;
}

TEST(Input, EveryCommandKeyHasItsSlotAndNoOtherKeyDoes)
{
    // The letters map to consecutive slots in this string's order: 'Z' to KEY_SLOT_Z, 'Q' to
    // KEY_SLOT_Z + 1, and so on up to 'H' at KEY_SLOT_Z + 19.
    const char letters[] = "ZQIGODRWASCBXFETUKVH";
    for (int i = 0; letters[i]; i++)
        EXPECT_EQ(input_key_slot(letters[i]), KEY_SLOT_Z + i) << letters[i];
    EXPECT_EQ(input_key_slot(265), KEY_SLOT_UP);
    EXPECT_EQ(input_key_slot(264), KEY_SLOT_DOWN);
    EXPECT_EQ(input_key_slot(263), KEY_SLOT_LEFT);
    EXPECT_EQ(input_key_slot(262), KEY_SLOT_RIGHT);
    EXPECT_EQ(input_key_slot(32), KEY_SLOT_SPACE);
    // Counts every key code from -1 to GLFW_KEY_LAST that gets a slot. Requiring the count to
    // equal KEY_SLOT_COUNT means no key beyond one per slot gets one.
    int with_slot = 0;
    for (int key = -1; key <= GLFW_KEY_LAST; key++)
        with_slot += input_key_slot(key) >= 0;
    EXPECT_EQ(with_slot, KEY_SLOT_COUNT);
    // Keys that must get no slot, including GLFW's escape (256), enter (257), backspace (259) and
    // keypad enter (335).
    const int no_flag[] = {'J', 'L', 'M', 'N', 'P', 'Y', '0', 257, 259, 256, 335};
    for (int key : no_flag)
        EXPECT_EQ(input_key_slot(key), -1) << key;
}
