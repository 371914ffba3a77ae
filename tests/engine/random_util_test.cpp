// The random generator, its test seam, the frame clock and the small utilities.
#include "engine/engine.hpp"
#include "support/harness.hpp"

#include <climits>
#include <cmath>
#include <limits>
#include <filesystem>

TEST(Random, SeedOneGivesTheReferenceSequence)
{
    // state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF
    const int want[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    // From seed 1 the state becomes 1 * 214013 + 2531011 = 2745024, and 2745024 >> 16 is 41, the
    // first value wanted.
    random_seed(1);
    for (int w : want)
        EXPECT_EQ(random_next(), w);
    // Seeding 12345 twice must repeat the same two draws, so a seed fully resets the state and no
    // earlier draw leaks into it.
    random_seed(12345);
    int a = random_next(), b = random_next();
    random_seed(12345);
    EXPECT_EQ(random_next(), a);
    EXPECT_EQ(random_next(), b);
}

TEST(Random, FloatStaysBelowOne)
{
    // The script covers the lowest draw, the highest 15-bit draw and the midpoint, which gives
    // 16384 / 32768 = 0.5.
    const int scripted[] = {0, 32767, 16384};
    random_script(scripted, 3);
    EXPECT_EQ(random_float(), 0.0f);
    EXPECT_EQ(random_float(), 32767.0f / 32768.0f);
    // The largest result, 32767 / 32768, must still round below 1 in float, or the half-open range
    // would break.
    EXPECT_LT(32767.0f / 32768.0f, 1.0f);
    EXPECT_EQ(random_float(), 0.5f);
    // ASSERT stops at the first of the 100000 seeded draws that falls outside [0, 1) rather than
    // reporting every one.
    random_seed(7);
    for (int i = 0; i < 100000; i++) {
        float f = random_float();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(Random, ScriptedValuesComeFirstAndLeaveTheSequenceAlone)
{
    random_seed(1);
    const int scripted[] = {7, 32767};
    // Scripted values are returned before any seeded ones and random_script_left counts those
    // still unused.
    random_script(scripted, 2);
    EXPECT_EQ(random_script_left(), 2);
    EXPECT_EQ(random_next(), 7);
    EXPECT_EQ(random_next(), 32767);
    EXPECT_EQ(random_script_left(), 0);
    // The seeded state did not advance while scripted values were served, so seed 1 still yields
    // its first value.
    EXPECT_EQ(random_next(), 41);            // the seeded sequence resumes
    // Clearing the script keeps later tests on the plain seeded sequence.
    random_script(nullptr, 0);
}

TEST(FrameClock, DtIsTakenInDoubleBeforeNarrowing)
{
    double last = 0.0;
    // The clock passes the current time and the previous one, and the call stores the current time
    // back into last.
    EXPECT_FLOAT_EQ(window_frame_dt(3.25, &last), 3.25f); // the first dt: all since start
    EXPECT_EQ(last, 3.25);
    // After a day a float clock moves in steps of about 8 ms; the difference must not.
    last = 86400.0;
    // The 1e-6 tolerance is far finer than a float clock's step at this time, so only a difference
    // taken in double passes.
    EXPECT_NEAR(window_frame_dt(86400.0 + 1.0 / 60.0, &last), 1.0 / 60.0, 1e-6);
    // The second dt is measured from the time stored by the first call, not from 86400.
    EXPECT_NEAR(window_frame_dt(86400.0 + 2.0 / 60.0, &last), 1.0 / 60.0, 1e-6);
}

TEST(Util, SignOfTable)
{
    // The int extremes must map to -1 and 1 as well.
    const int cases[][2] = {{0, 0}, {-7, -1}, {5, 1}, {INT_MIN, -1}, {INT_MAX, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(util_sign(c[0]), c[1]) << c[0];
}

// Held at the int32 limits for every argument, the int64 extremes included.
TEST(Util, SaturatingHelpersHoldTheInt32Limits)
{
    constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();
    constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();
    // Each row holds a start value, a 64-bit change and the clamped 32-bit result.
    struct Add { int32_t value; int64_t change; int32_t sum; };
    const Add adds[] = {
        {5, -7, -2},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {1, I64_MAX, INT32_MAX},
        {-1, I64_MIN, INT32_MIN},
        {INT32_MAX, I64_MIN, INT32_MIN},
        {INT32_MIN, (int64_t)INT32_MAX - INT32_MIN, INT32_MAX},
    };
    // 1 + I64_MAX lies beyond int64 itself, so that sum must clamp without wrapping; INT32_MIN
    // plus the last row's change lands exactly on INT32_MAX.
    for (const Add &a : adds)
        EXPECT_EQ(util_saturating_add(a.value, a.change), a.sum) << a.value << " + " << a.change;
    EXPECT_EQ(util_saturate(I64_MIN), INT32_MIN);
    // Doubles clamp when out of range, truncate toward zero within it (-2.9 gives -2), and NaN
    // gives 0.
    EXPECT_EQ(util_saturating_int(3e12), INT32_MAX);
    EXPECT_EQ(util_saturating_int(-2.9), -2);
    EXPECT_EQ(util_saturating_int(std::nan("")), 0);
}

TEST(Util, FileExistsOnlyForRegularFiles)
{
    harness_enter_temp_dir(false);
    harness_write_file("player.dsk", {1, 2, 3});
    // An empty regular file still counts, so the check is about the file's kind, not its size.
    harness_write_file("empty.bin", {});
    std::filesystem::create_directory("program.dsk");
    EXPECT_EQ(util_file_exists("player.dsk"), 1);
    EXPECT_EQ(util_file_exists("empty.bin"), 1);
    EXPECT_EQ(util_file_exists("program.dsk"), 0); // a directory is no disk image
    EXPECT_EQ(util_file_exists("missing.dsk"), 0);
    // An empty name reports no file.
    EXPECT_EQ(util_file_exists(""), 0);
    harness_leave_temp_dir();
}
