// The demo disk pair as the tests use it: built once from the slot file in
// the source tree, the same way the generator builds the shipped pair.
#pragma once

#include "diskdata_test.hpp"
#include "demodisks/demodisks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
