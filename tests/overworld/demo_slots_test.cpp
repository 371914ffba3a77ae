// The demo disks give every message the overworld prints a text of our own
// that its format shows whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demodisks/demodisks.hpp"

namespace {

// Reads the default demo strings file, maps it to numbered slots, and checks every slot in the
// table below against the length limit of its range.
TEST(OverworldDemoSlots, EveryUsedSlotHasTextThatFitsItsCut)
{
    std::vector<DemoStringFile> files;
    std::string error;
    ASSERT_TRUE(demo_strings_read(demo_strings_default_path(), &files, &error)) << error;
    std::vector<BasicSlot> slots = demo_strings_slots(files);

    // Each slot with the shortest cut any of its formats gives it.
    struct Cut { int first, last, chars; };
    // Each row covers slots first to last inclusive, all held to the same limit; for example,
    // {117, 121, 15} checks five slots, 117 through 121, each at 15 characters or fewer.
    const Cut cuts[] = {
        {98, 98, 10}, {99, 99, 15}, {117, 121, 15}, {122, 124, 40}, {125, 125, 15}, {126, 126, 12},
        {127, 128, 40}, {129, 129, 15}, {130, 130, 40}, {131, 131, 5}, {132, 132, 10}, {134, 134, 15},
        {135, 135, 19}, {136, 142, 40}, {144, 145, 15}, {146, 146, 40}, {147, 147, 15}, {148, 148, 27},
        {149, 150, 40}, {152, 153, 40}, {154, 154, 27}, {155, 156, 10}, {159, 159, 27}, {160, 161, 40},
        {162, 162, 15}, {163, 163, 10}, {164, 164, 40}, {166, 170, 15}, {171, 171, 40}, {172, 172, 18},
        {173, 173, 15}, {174, 174, 40}, {176, 181, 40}, {187, 187, 15}, {188, 188, 40}, {190, 190, 40},
        {197, 197, 40}, {233, 235, 40}, {239, 240, 40}, {252, 252, 26}, {253, 253, 8}, {256, 256, 8},
        {257, 257, 10}, {259, 259, 14}, {260, 269, 40}, {271, 286, 27}, {288, 301, 27}, {846, 846, 40},
        {1242, 1254, 40},
    };
    for (const Cut &c : cuts)
        for (int slot = c.first; slot <= c.last; slot++) {
            const std::string &text = slots[slot].text;
            // A slot whose text still equals what demo_slot_marker gives for that number has no
            // text of its own and fails here.
            EXPECT_NE(text, demo_slot_marker(slot));
            EXPECT_FALSE(text.empty()) << slot;
            // The size is cast to int to compare with chars; the slot and its text are streamed so
            // a failure names which one ran over.
            EXPECT_LE((int)text.size(), c.chars) << slot << " " << text;
        }
}

}
