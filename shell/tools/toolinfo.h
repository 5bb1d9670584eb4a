// Tool information and the memory status box.
#pragma once

void ShowMemoryStatus();
