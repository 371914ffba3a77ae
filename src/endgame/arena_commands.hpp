// Helpers shared by the arena's command files.
#pragma once

bool arena_letter(int slot_key);             // the key is newly pressed: marked handled, true
void arena_echo(int word_slot);              // "%s%s" of the prompt and the word over the bottom line
