// The eight name lists from the variable dump, and the one safe way to read
// an item of them.
#include "diskdata/diskdata.hpp"

#include <cstdlib>
#include <cstring>

NameList name_lists[NAME_LIST_COUNT];

const char *name_list_item(NameListId id, int index)
{
    if (id < 0 || id >= NAME_LIST_COUNT)
        return "";
    const NameList &list = name_lists[id];
    if (!list.items || index < 0 || index >= list.count || !list.items[index])
        return "";
    return list.items[index];
}

void name_lists_free()
{
    for (NameList &list : name_lists) {
        if (list.items)
            for (int i = 0; i < list.count; i++)
                std::free(list.items[i]);
        std::free(list.items);
        list.items = nullptr;
        list.count = 0;
    }
}
