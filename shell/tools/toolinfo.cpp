#include "shell/tools/toolinfo.h"

// Placeholder until the memory status box is built.
void ShowMemoryStatus() {}
