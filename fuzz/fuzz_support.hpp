// Shared by the libFuzzer targets: each target calls fuzz_setup once from
// LLVMFuzzerInitialize. The readers that open files by a fixed name (the sound
// bank, the save) then work in a private scratch directory, on a tmpfs when
// the machine has one, so the save's fsync costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>

void fuzz_setup();                           // scratch directory as the working directory; stdout silenced
void fuzz_write_file(const char *name, const uint8_t *data, size_t size); // replaces the file whole
