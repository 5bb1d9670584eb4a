// The tool file: loading the tools at start-up and saving them.
#pragma once
#include <windows.h>

// Reads the tool file and creates every tool; 1 on success.
int LoadTools(HINSTANCE instance);
// Writes every tool to the tool file; 1 when written.
int SaveTools();
