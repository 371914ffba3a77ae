// Fills each fuzz target's corpus directory with seeds from our own data:
// the demo disks whole, the files inside them sorted by reader, our sound
// bank and a save of our own. The seeds are made at run time so no bulk
// lives in git.
//   fuzz_seeds DATA_DIR CORPUS_DIR
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path corpus;

void put(const char *target, const std::string &name, const uint8_t *data, size_t size)
{
    fs::create_directories(corpus / target);
    std::ofstream(corpus / target / name, std::ios::binary).write((const char *)data, (std::streamsize)size);
}

std::vector<uint8_t> slurp(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool starts(const char *name, const char *prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// The reader each file of the demo disks goes to, or null.
const char *target_of(const CatalogEntry &e)
{
    const char *n = e.name;
    if (starts(n, "GRP"))
        return "drawing";
    if (std::strcmp(n, "BTABLE") == 0)
        return "var_dump";
    if (starts(n, "BLANDS") || !std::strcmp(n, "BVIL") || !std::strcmp(n, "BFRT"))
        return "maps";
    if (std::strstr(n, "PIC") || std::strstr(n, "GLYPHS") || !std::strcmp(n, "VASKREL"))
        return "graphics";
    if (e.type == 0x02)
        return "basic_strings";
    return nullptr;
}

void seed_disk(const fs::path &path)
{
    std::vector<uint8_t> image = slurp(path);
    if (image.size() != DISK_IMAGE_BYTES) {
        std::fprintf(stderr, "fuzz_seeds: %s is not a disk image\n", path.c_str());
        std::exit(1);
    }
    put("disk", path.filename().string(), image.data(), image.size());
    int count = 0;
    CatalogEntry *entries = disk_list_files(image.data(), &count);
    for (int i = 0; i < count; i++) {
        const char *target = target_of(entries[i]);
        FileData *file = target ? disk_read_file(image.data(), entries[i].name) : nullptr;
        if (file) {
            put(target, entries[i].name, file->data, file->length);
            // The drawings also hold quoted runs the string reader scans.
            if (std::strcmp(target, "drawing") == 0)
                put("basic_strings", entries[i].name, file->data, file->length);
        }
        disk_file_free(file);
    }
    std::free(entries);
}

void seed_save()
{
    player = PlayerRecord{};
    player.stats[STAT_HIT_POINTS] = 100;     // alive, as every save the game makes
    player.race = 2;
    player.type = 3;
    std::memcpy(player.name, "Orla Fenwick", 13);
    player.food = 250.5f;
    player.world_x = 40;
    player.world_y = 97;
    player.vehicle = 1;
    world_objects[97][41] = 0x21;
    fs::path dir = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    save_write();
    std::vector<uint8_t> bytes = slurp("PLAYER.BIN");
    fs::remove("PLAYER.BIN");
    fs::current_path(dir);
    put("save", "PLAYER.BIN", bytes.data(), bytes.size());
}

}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds DATA_DIR CORPUS_DIR\n");
        return 2;
    }
    std::freopen("/dev/null", "w", stdout);
    fs::path data = argv[1];
    corpus = argv[2];
    seed_disk(data / GAMEDATA_DISK1_FILE);
    seed_disk(data / GAMEDATA_DISK2_FILE);
    std::vector<uint8_t> bank = slurp(data / "audio.bin");
    put("bank", "audio.bin", bank.data(), bank.size());
    seed_save();
    return 0;
}
