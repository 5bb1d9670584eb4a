// What a launch hands the started program: the argument template of a tool
// expanded into its argument text, which files count as programs, and the
// program a document is opened with. Model file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Argument texts and program paths are kept to 79 characters.
constexpr std::size_t kCommandTextMax = 79;

// Asks the user for arguments (the "??" prompt), showing `label`; the answer
// (empty for Ignore).
using ArgumentPrompt = std::function<std::string(const std::string& label)>;

// The argument text of a template: "%0" is the program path, "%1" the
// dropped file (nothing without one), any other "%digit" nothing, "??" the
// user's answer to the prompt; other characters are copied. Never longer
// than 79 characters. A dropped file with a blank in its path is quoted. When a file was dropped
// and the template used neither
// "%1" nor "??", the argument text is that file alone.
std::string ExpandArguments(const std::string& program, std::string_view argTemplate,
                            bool hasDropped, const std::string& dropped, const std::string& label,
                            const ArgumentPrompt& prompt);

// A path as one word of a command line: in double quotes when it holds a
// blank (a long name), as it is otherwise.
std::string QuotedIfBlank(const std::string& path);

// The runnable extensions, in the order a bare program name is tried.
constexpr const char* kRunnableExtensions[] = {".EXE", ".PIF", ".BAT", ".COM"};

// The extension of a path's last part, from its last dot on (dot included),
// as long as it is; empty when that part has no dot.
std::string ExtensionOf(std::string_view path);

// 1 when the path's extension is one of the runnable extensions (in any
// case). `ext` (may be null) receives the extension with its dot.
int IsRunnable(std::string_view path, std::string* ext = nullptr);

// The program an [extensions] value names: its first word (blanks, tabs and
// line feeds around it). False when the value names none.
bool AssociatedProgram(std::string_view value, std::string& program);

// The program and argument text of the system's open command for a file
// type (as the registry keeps it, environment variables already expanded)
// for `document`. The program is the command's first word: quoted, or up to
// the first ".exe" that ends a word (so that an unquoted "C:\Program
// Files\..." stays whole), or up to the first blank. In the rest, "%1",
// "%L" and "%l" become the document (quoted when it holds a blank and the
// command did not quote it), "%%" a percent sign, and any other "%" and
// letter or digit ("%*", "%2", "%I") nothing; a command that names no place
// for the document gets it at its end. False when the command names no
// program.
bool SplitOpenCommand(std::string_view command, const std::string& document, std::string& program,
                      std::string& tail);

// The platform's show command for a tool's `RunShow` value: normal,
// minimised, maximised; 3 and anything else is normal.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;
int ShowCommandFor(int runShow);

// A tool's run rectangle as a window's place: left and top, and the width
// and height of a rectangle whose right and bottom are inside it.
struct RunPlace {
  int x, y, width, height;
};
RunPlace PlaceOfRunRect(int left, int top, int right, int bottom);
