#include "fuzz_support.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

void fuzz_setup()
{
    // The string reader traces every slot on standard output; libFuzzer
    // reports on standard error, which stays.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/tavelon-fuzz-XXXXXX"
                                                          : "/tmp/tavelon-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("fuzz scratch directory");
        std::abort();
    }
}

void fuzz_write_file(const char *name, const uint8_t *data, size_t size)
{
    FILE *file = std::fopen(name, "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(name);
        std::abort();
    }
}
