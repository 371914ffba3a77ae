// Placeholder until the string import lands.
#include "diskdata/diskdata.hpp"

char basic_strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];
