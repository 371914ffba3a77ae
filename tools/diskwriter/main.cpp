// diskwriter: writes a DOS 3.3 image from files of the host.
//   diskwriter IMAGE [-t T|I|A|B] NAME=PATH ...
// -t sets the DOS type of the files after it (text, Integer BASIC,
// Applesoft, binary; binary by default). Each file is stored with its size
// rounded up to whole sectors.
#include "diskwriter/diskwriter.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: diskwriter IMAGE [-t T|I|A|B] NAME=PATH ...\n");
    return 2;
}

bool type_from_letter(const char *letter, uint8_t *type)
{
    static const struct { const char *letter; uint8_t type; } TYPES[] = {
        {"T", DOS_TYPE_TEXT}, {"I", DOS_TYPE_INTEGER}, {"A", DOS_TYPE_APPLESOFT}, {"B", DOS_TYPE_BINARY}};
    for (const auto &t : TYPES)
        if (std::strcmp(letter, t.letter) == 0) {
            *type = t.type;
            return true;
        }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    DiskImage image = diskwriter_new_image();
    uint8_t type = DOS_TYPE_BINARY;
    for (int i = 2; i < argc; i++) {
        if (std::strcmp(argv[i], "-t") == 0) {
            if (i + 1 >= argc || !type_from_letter(argv[i + 1], &type))
                return usage();
            i++;
            continue;
        }
        const char *equals = std::strchr(argv[i], '=');
        if (!equals)
            return usage();
        std::string name(argv[i], (size_t)(equals - argv[i]));
        std::ifstream in(equals + 1, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "diskwriter: cannot read '%s'\n", equals + 1);
            return 1;
        }
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!diskwriter_add_file(image, name, type, data, 0, &error)) {
            std::fprintf(stderr, "diskwriter: %s\n", error.c_str());
            return 1;
        }
    }
    std::string error;
    if (!diskwriter_save(image, argv[1], &error)) {
        std::fprintf(stderr, "diskwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
