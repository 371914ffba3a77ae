// Placeholder until the message console lands.
#include "shell/shell.hpp"

void console_init() {}
void console_shutdown() {}
