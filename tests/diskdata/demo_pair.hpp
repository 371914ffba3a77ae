// The demo disk pair as the tests use it: built once from the slot file in
// the source tree, the same way the generator builds the shipped pair.
#pragma once

#include "diskdata_test.hpp"
#include "demodisks/demodisks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline const std::vector<DemoStringFile> &demo_strings()
{
    static std::vector<DemoStringFile> files = [] {
        std::vector<DemoStringFile> read;
        std::string error;
        EXPECT_TRUE(demo_strings_read(demo_strings_default_path(), &read, &error)) << error;
        return read;
    }();
    return files;
}

// The demo set's texts in basic_strings and its dump imported, as the game
// holds them after the import: the dump names some records from the slots.
inline void demo_import_texts_and_dump()
{
    for (const BasicSlot &s : demo_strings_slots(demo_strings()))
        std::snprintf(basic_strings[s.slot], BASIC_STRING_BYTES, "%s", s.text.c_str());
    std::vector<uint8_t> table;
    std::string error;
    ASSERT_TRUE(diskwriter_dump(demo_dump(), &table, &error)) << error;
    basic_import_dump(table.data(), (uint32_t)table.size());
}

inline const DemoDiskPair &demo_pair()
{
    static DemoDiskPair pair = [] {
        DemoDiskPair built;
        std::string error;
        EXPECT_TRUE(demodisks_build(demo_strings(), &built, &error)) << error;
        return built;
    }();
    return pair;
}
