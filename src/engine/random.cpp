// The one random generator of the game: a 15-bit linear congruential
// generator, so that seeded dungeon levels and the galaxy come out the same on
// every platform (the C library's own rand has a wider range and another
// sequence).
#include "engine/engine.hpp"

#include <cstddef>
#include <vector>

namespace {
uint32_t random_state = 1;            // as an unseeded C runtime starts
std::vector<int> random_scripted;     // values tests queue up, taken first
std::size_t random_scripted_next = 0;
}

int random_next()
{
    if (random_scripted_next < random_scripted.size())
        return random_scripted[random_scripted_next++];
    random_state = random_state * 214013u + 2531011u;
    return (int)((random_state >> 16) & 0x7FFF);
}

void random_seed(uint32_t seed)
{
    random_state = seed;
}

float random_float()
{
    return (float)random_next() / 32768.0f;
}

void random_script(const int *values, int count)
{
    random_scripted.assign(values, values + (count > 0 ? count : 0));
    random_scripted_next = 0;
}

int random_script_left()
{
    return (int)(random_scripted.size() - random_scripted_next);
}
