#include "shell/dirwin/notify.h"

// Placeholder until directory windows exist: none can be open.
void CloseAllDirWindows() {}
