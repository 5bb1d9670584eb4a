// The Trash tool.
#pragma once

// Deletes every file of the trash directory.
void EmptyTrash();
