#include "shell/tools/trash.h"

// Placeholder until the Trash is built: no file is put into the trash
// directory yet, so there is nothing to empty.
void EmptyTrash() {}
