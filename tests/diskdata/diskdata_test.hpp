// Shared helpers of the disk-data tests.
#pragma once

#include "diskdata/diskdata.hpp"
#include "diskwriter/diskwriter.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline std::vector<uint8_t> bytes_of(const std::string &text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// An exact-size heap copy, so the sanitizer sees any read past the end.
struct HeapBytes {
    std::unique_ptr<uint8_t[]> data;
    uint32_t length;

    explicit HeapBytes(const std::vector<uint8_t> &bytes)
        : data(new uint8_t[bytes.empty() ? 1 : bytes.size()]), length((uint32_t)bytes.size())
    {
        if (!bytes.empty())
            std::memcpy(data.get(), bytes.data(), bytes.size());
    }
};

inline void slots_reset()
{
    std::memset(basic_strings, 0, sizeof basic_strings);
    basic_string_count = 0;
}

// Data of n bytes counting up from seed, so sectors are told apart.
inline std::vector<uint8_t> counting_bytes(size_t n, uint8_t seed)
{
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; i++)
        data[i] = (uint8_t)(seed + i * 7 + i / 256);
    return data;
}
