// Small helpers shared across the game.
#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

int util_sign(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int util_file_exists(const char *path)
{
    // A directory opens for reading too on this platform, but is no disk image.
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    std::fclose(f);
    return 1;
}

int32_t util_saturate(int64_t value)
{
    return (int32_t)std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max());
}

int32_t util_saturating_add(int32_t value, int64_t change)
{
    // Any change beyond 2^32 saturates alike; bounding it keeps the sum in int64.
    constexpr int64_t far = int64_t{1} << 32;
    return util_saturate(value + std::clamp(change, -far, far));
}

int32_t util_saturating_int(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return (int32_t)value;
}
