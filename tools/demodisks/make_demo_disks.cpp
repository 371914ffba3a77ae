// make_demo_disks: writes our demo program.dsk and player.dsk.
//   make_demo_disks STRINGS_FILE OUTPUT_DIRECTORY
#include "demodisks/demodisks.hpp"

#include <cstdio>

int main(int argc, char **argv)
{
    // Exit status 2 marks a wrong argument count; 1 marks a failure in reading, building or
    // writing.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_demo_disks STRINGS_FILE OUTPUT_DIRECTORY\n");
        return 2;
    }
    std::vector<DemoStringFile> strings;
    DemoDiskPair pair;
    std::string error;
    // The steps run in order and the first to fail stops the rest, leaving its reason in error.
    if (!demo_strings_read(argv[1], &strings, &error) || !demodisks_build(strings, &pair, &error)
        || !demodisks_write(pair, argv[2], &error)) {
        std::fprintf(stderr, "make_demo_disks: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
