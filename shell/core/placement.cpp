#include "shell/core/placement.h"

// Placeholder until tools exist: there is nothing to arrange.
void ArrangeTools() {}
