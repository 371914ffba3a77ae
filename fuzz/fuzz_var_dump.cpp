// The variable dump ("BTABLE"): name lists, dungeon view tables and the
// monster table, then every list item and monster read through the accessors
// play code uses, one past each end included.
#include "diskdata/diskdata.hpp"
#include "fuzz_support.hpp"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    basic_import_dump(data, (uint32_t)size);
    size_t sum = 0;
    for (int id = 0; id < NAME_LIST_COUNT; id++)
        for (int i = -1; i <= name_lists[id].count; i++)
            sum += std::strlen(name_list_item((NameListId)id, i));
    for (int t = -1; t <= monster_count; t++) {
        const MonsterRecord &m = monster_record(t);
        sum += std::strlen(m.name) + (m.strength > 0);
        if (std::memchr(m.name, 0, sizeof m.name) == nullptr)
            std::abort();
    }
    basic_dump_clear();
    return sum == (size_t)-1;
}
