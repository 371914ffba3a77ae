// Placeholder until the variable-dump reader lands.
#include "diskdata/diskdata.hpp"

void monster_table_free() {}
void name_lists_free() {}
