// A whole disk image: the catalog walk, the listing and every listed file
// read and stripped of its binary header. Short input is zero-filled, as the
// host reader does with a short image file.
#include "diskdata/diskdata.hpp"
#include "fuzz_support.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> image(DISK_IMAGE_BYTES, 0);
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    int count = 0;
    CatalogEntry *entries = disk_list_files(image.data(), &count);
    for (int i = 0; i < count; i++) {
        FileData *file = disk_read_file(image.data(), entries[i].name);
        if (!file)
            std::abort();                    // a listed file must be found again
        // The listing's size is what reading the first file of that name yields.
        const CatalogEntry *first = disk_find_listed(entries, count, entries[i].name);
        if (!first || (first == &entries[i] && (uint32_t)first->size != file->length))
            std::abort();
        uint32_t payload_bytes = 0;
        const uint8_t *payload = disk_strip_binary_header(file->data, file->length, &payload_bytes);
        if (payload && (payload < file->data || payload + payload_bytes > file->data + file->length))
            std::abort();
        disk_file_free(file);
    }
    std::free(entries);
    return 0;
}
