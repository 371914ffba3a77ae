// Character creation: one screen of texts made at enter from the imported
// words; the steps that read the field are in creation_steps.cpp.
#include "shell/screens.hpp"

#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstring>

// One row per race choice and one column per ability; creation_add_bonus adds row v-1 to stats 1
// to 6 once race v is picked. For example, race 4 takes 5 from ability 1 and adds 10 to ability 5.
const int creation_race_bonus[CREATION_CHOICES][CREATION_ABILITIES] = {
    {0, 0, 0, 0, 0, 5},
    {0, 5, 0, 0, 0, 0},
    {5, 0, 0, 0, 0, 0},
    {-5, 0, 0, 0, 10, 0},
};
// Same shape as the race rows, added when the type is picked after the race; type 1 adds 10 to
// abilities 1 and 2.
const int creation_type_bonus[CREATION_CHOICES][CREATION_ABILITIES] = {
    {10, 10, 0, 0, 0, 0},
    {0, 0, 0, 0, 10, 0},
    {0, 0, 0, 0, 0, 10},
    {0, 10, 0, 0, 0, 0},
};

// The step, points, cursor and field are shared with the steps that read input; creation_enter
// resets each of them, so a restart begins again at ability 1 with full points.
int creation_step = CREATION_STEP_ABILITY_1;
int creation_points = CREATION_POINTS;
int creation_cursor_x = 0;
int creation_cursor_y = 0;
TextInput creation_input;
// creation_enter leaves this as it is, so an Enter still held across a restart is not taken as a
// fresh submission for ability 1.
bool creation_enter_held = false;
CreationTexts creation_texts;

namespace {

constexpr int ATTRIBUTE_RACE_CAPTION = 8;    // entries of NAME_LIST_ATTRIBUTES
constexpr int ATTRIBUTE_TYPE_CAPTION = 9;

// Builds "j-name" for j from 1 to CREATION_CHOICES, with the name cut to width characters. The
// size width+3 leaves room for the digit, the dash and the terminator: width 8 gives 11 bytes,
// inside line[12].
void creation_make_choices(TextObject *texts, NameListId list, int width)
{
    for (int j = 1; j <= CREATION_CHOICES; j++) {
        char line[12];
        std::snprintf(line, (std::size_t)width + 3, "%d-%.*s", j, width, name_list_item(list, j));
        text_create(&texts[j - 1], line);
    }
}

// Every text is created here before the first draw; creation_draw_texts draws them each frame, and
// creation_exit destroys the same set.
void creation_enter()
{
    CreationTexts &t = creation_texts;
    text_create(&t.heading, basic_strings[27]);
    text_create(&t.points_caption, basic_strings[28]);
    text_create(&t.points_left, "90");
    for (int i = 0; i < CREATION_ABILITIES; i++) {
        text_create(&t.ability_names[i], name_list_item(NAME_LIST_ATTRIBUTES, i + 1));
        text_create(&t.ability_values[i], "  ");
    }
    text_create(&t.race_caption, name_list_item(NAME_LIST_ATTRIBUTES, ATTRIBUTE_RACE_CAPTION));
    text_create(&t.type_caption, name_list_item(NAME_LIST_ATTRIBUTES, ATTRIBUTE_TYPE_CAPTION));
    text_create(&t.race_chosen, "       ");
    text_create(&t.type_chosen, "       ");
    text_create(&t.name_caption, basic_strings[29]);
    text_create(&t.name, "                ");
    text_create(&t.confirm, basic_strings[30]);
    text_create(&t.choices_heading, basic_strings[31]);
    creation_make_choices(t.race_choices, NAME_LIST_RACES, 7);
    creation_make_choices(t.type_choices, NAME_LIST_TYPES, 8);
    text_create(&t.echo, "  ");
    cursor_create();

    creation_step = CREATION_STEP_ABILITY_1;
    // The field is zeroed whole, then set to take digits up to the number capacity. Focus goes to
    // it so that typed keys land in creation_input.
    std::memset(&creation_input, 0, sizeof creation_input);
    creation_input.active = true;
    creation_input.digits_only = true;
    creation_input.capacity = CREATION_NUMBER_CAPACITY;
    input_focus = &creation_input;
    // The stats start at 0, so the typed abilities and the race and type bonuses build on a clean
    // record.
    std::memset(&player, 0, sizeof player);
    creation_cursor_x = (int)CREATION_VALUE_X;
    // Row 40 is the first ability row: ability i is drawn at y = 32+8*(i+1), which is 40 for i =
    // 0. Each accepted ability moves the cursor down 8.
    creation_cursor_y = 40;
    creation_points = CREATION_POINTS;
}

void creation_draw_texts()
{
    const CreationTexts &t = creation_texts;
    text_draw(&t.heading, 70, 8);
    text_draw(&t.points_caption, 42, 24);
    text_draw(&t.points_left, 224, 24);
    for (int i = 0; i < CREATION_ABILITIES; i++) {
        float y = (float)(32 + 8 * (i + 1));
        text_draw(&t.ability_names[i], 77, y);
        text_draw(&t.ability_values[i], CREATION_VALUE_X, y);
    }
    text_draw(&t.race_caption, 98, 96);
    text_draw(&t.type_caption, 98, 104);
    text_draw(&t.race_chosen, CREATION_CHOICE_X, 96);
    text_draw(&t.type_chosen, CREATION_CHOICE_X, 104);
    text_draw(&t.name_caption, 98, 112);
    text_draw_at(&t.name, CREATION_CHOICE_X, 112, 2);
    text_draw(&t.confirm, 70, 128);
    text_draw(&t.choices_heading, 77, 144);
    for (int j = 1; j <= CREATION_CHOICES; j++) {
        // Choice j sits at y = 144+8*j, so rows 152 to 176 for four choices, directly under the
        // heading at 144.
        text_draw(&t.race_choices[j - 1], 70, (float)(144 + 8 * j));
        text_draw(&t.type_choices[j - 1], 140, (float)(144 + 8 * j));
    }
}

// The texts are drawn first, so the echo and the cursor drawn while input is handled land on top
// of them.
void creation_update(float dt)
{
    creation_draw_texts();
    create_handle_input(dt);
}

// Destroys exactly the texts creation_enter created, including the echo, which is not drawn here.
void creation_exit()
{
    CreationTexts &t = creation_texts;
    TextObject *singles[] = {&t.heading, &t.points_caption, &t.points_left, &t.race_caption,
                             &t.type_caption, &t.race_chosen, &t.type_chosen, &t.name_caption,
                             &t.name, &t.confirm, &t.choices_heading, &t.echo};
    for (TextObject *text : singles)
        text_destroy(text);
    for (int i = 0; i < CREATION_ABILITIES; i++) {
        text_destroy(&t.ability_names[i]);
        text_destroy(&t.ability_values[i]);
    }
    for (int j = 0; j < CREATION_CHOICES; j++) {
        text_destroy(&t.race_choices[j]);
        text_destroy(&t.type_choices[j]);
    }
    cursor_destroy();
}

}

// Starts over without switching scenes: exit and then enter remake every text and reset the shared
// state.
void creation_restart()
{
    creation_exit();
    creation_enter();
}

const Scene creation_scene = {creation_enter, creation_update, creation_exit};
