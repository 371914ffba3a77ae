// Shared ground for the overworld's tests: a window, the audio engine on no
// device (so alerts can be counted), our own message texts ("#<slot>"), name
// lists and monsters, a world of plain land, and a fresh character on
// (40, 40) with the command state at rest.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "shell/console.hpp"
#include "support/harness.hpp"

class OverworldTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

constexpr float OW_DT = 1.0f / 32;           // exact in binary

// Tile bytes of our test world.
constexpr uint8_t OW_WATER = 0x00, OW_LAND = 0x10, OW_ROUGH = 0x20, OW_MOUNTAIN = 0x30;

void ow_reset_state();                       // command state and overworld state as at start
void ow_fill_world(uint8_t byte);            // every tile of all four continents
void ow_set_tile(int x, int y, uint8_t byte); // one tile, wrapped
void ow_draws(std::initializer_list<int> values); // the next random draws, as rand() values
int ow_draw_for(float r);                    // the rand() value that gives random_float() == r
int ow_alerts_heard();                       // alert clips played since the last call
std::string ow_line(int i);                  // console line 0..3, mark-up included, no trailing spaces
std::vector<std::string> ow_queue();         // the messages waiting, in order
void ow_press(KeySlot key);                  // the flag reads KEY_PRESSED
bool ow_command(KeySlot key);                // pressed, then one dispatch; its result
bool ow_ready_for_a_command();               // at the prompt with nothing waiting: a key would act
