// A BASIC program file, read both ways the import reads one: line by line
// through the tokens, and as raw runs between quotes.
#include "diskdata/diskdata.hpp"
#include "fuzz_support.hpp"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

static void check_slots()
{
    if (basic_string_count < 0 || basic_string_count > BASIC_STRING_SLOTS)
        std::abort();
    for (int i = 0; i < basic_string_count; i++)
        if (std::memchr(basic_strings[i], 0, BASIC_STRING_BYTES) == nullptr)
            std::abort();                    // every slot stays a terminated string
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Start near the end too, so the last-slot stop is reached.
    int start = size > 0 && data[0] == 0xFF ? BASIC_STRING_SLOTS - 3 : 0;
    basic_string_count = start;
    basic_program_data_strings(data, (uint32_t)size);
    check_slots();
    basic_string_count = start;
    basic_quote_run_data_strings(data, (uint32_t)size);
    check_slots();
    return 0;
}
