// Notifications between directory and tree windows.
#pragma once

void CloseAllDirWindows();
