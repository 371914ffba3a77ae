// The payload of a DOS binary file: a 4-byte header (load address, data
// length L) in front of the data. Files whose header does not describe them
// (BASIC programs, text) are taken whole.
#include "diskdata/decoders.hpp"

const uint8_t *decoders_payload(const uint8_t *data, uint32_t length, uint32_t *payload_length)
{
    if (!data || !payload_length)
        return nullptr;
    if (length >= 8) {
        uint32_t declared = (uint32_t)data[2] | (uint32_t)data[3] << 8;
        if (declared != 0 && declared + 4 <= length) {
            *payload_length = declared;
            return data + 4;
        }
    }
    *payload_length = length;
    return data;
}
