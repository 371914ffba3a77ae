// Small helpers shared across the game.
#include "engine/engine.hpp"

#include <cstdio>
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
