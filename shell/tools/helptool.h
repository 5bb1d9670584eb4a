// The Help and Notes tools: one routine opens a tool's help or notes.
#pragma once
#include "shell/core/tool.h"

// help: the Help tool's job (else the Notes tool's). self: the tool run or
// dropped on; dropped: the dropped tool or null. The launcher's result; 1
// after a help page; 0 when the introduction cannot be found.
int OpenToolText(bool help, Tool& self, Tool* dropped);
