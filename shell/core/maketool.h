// Every way a tool comes into being: the one constructor CreateTool, and
// the copies, user tools, Dir tools and Desk tools built on it.
#pragma once
#include <windows.h>

#include <string>

#include "shell/core/desk.h"
#include "shell/core/tool.h"

// Texts may be null or empty (none). desk: the desk to join, 0 for a Desk
// tool (a new desk, linked under parentDesk). image: an image name. The
// rectangle comes as left, right, top, bottom. x = -1 places the tool
// automatically. The new tool's handle, or 0 (reported).
ToolHandle CreateTool(HINSTANCE instance, const char* program, const char* name,
                      const char* directory, const char* arguments, std::uint16_t kind,
                      std::uint16_t display, DeskId desk, int x, int y, int left, int right,
                      int top, int bottom, DeskId parentDesk, const char* image,
                      const char* notesFile, const char* notesProgram, const char* helpFile,
                      const char* helpProgram);
// CreateTool without the limit on the number of tools: the tool file's
// loader keeps its own count, in which the basic tools are not.
ToolHandle CreateToolUnlimited(HINSTANCE instance, const char* program, const char* name,
                               const char* directory, const char* arguments, std::uint16_t kind,
                               std::uint16_t display, DeskId desk, int x, int y, int left,
                               int right, int top, int bottom, DeskId parentDesk, const char* image,
                               const char* notesFile, const char* notesProgram,
                               const char* helpFile, const char* helpProgram);
int CreateToolWindow(HINSTANCE instance, Tool& tool);
// A twin of the tool at an automatic place, without run rectangle; a Desk
// tool's copy stands for a new empty desk beside the old one.
ToolHandle CopyTool(const Tool& source);
// keepCase: the name and program as given (long names); otherwise the name
// in lower case and the program in upper case, as MS-DOS names go.
int AddUserTool(std::string program, const std::string& directory, const std::string& arguments,
                std::string name, DeskId desk, bool flash, bool hidden, bool keepCase = false);
// The directory window's Make User Tool: owner is the Dir tool's window.
int MakeUserTool(HWND owner, const std::string& directory, const std::string& fileName, bool flash);
// The same for a desk: a user tool for the file `fileName` of `directory`.
int MakeUserToolInDesk(DeskId desk, const std::string& directory, const std::string& fileName,
                       bool flash);
// Looks up a new user tool's help file and picture.
void FinishUserTool(Tool& tool);
// A Dir tool for a directory, made from the source tool's record; its
// window, or null.
HWND MakeDirTool(HWND source, const std::string& directory, bool lookForImage);
ToolHandle MakeDeskTool(const std::string& name, DeskId parentDesk);
