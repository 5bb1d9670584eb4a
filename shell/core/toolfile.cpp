#include "shell/core/toolfile.h"

// Placeholder until the tool file is built: there are no tools to load or
// save yet, so both report that nothing was done.
int LoadTools(HINSTANCE) { return 0; }
int SaveTools() { return 0; }
