// Automatic placement of tools on the screen.
#pragma once

// Lines every tool up on the screen.
void ArrangeTools();
