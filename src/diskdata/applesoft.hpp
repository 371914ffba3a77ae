// Applesoft token bytes that more than one reader of the BASIC programs needs.
#pragma once

#include <cstdint>

constexpr uint8_t APPLESOFT_TOKEN_HPLOT = 0x93;
constexpr uint8_t APPLESOFT_TOKEN_TO = 0xC1;
constexpr uint8_t APPLESOFT_TOKEN_PLUS = 0xC8;   // the "+" operator, which joins literals
constexpr uint8_t APPLESOFT_TOKEN_MINUS = 0xC9;
constexpr uint8_t APPLESOFT_TOKEN_TIMES = 0xCA;
