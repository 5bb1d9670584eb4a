// The WIN.INI section, key names and defaults shared by the shell, GLYPHO
// and SETUP_QX. Model file.
#pragma once

namespace ini {
constexpr const char* kSection = "Mavlen";
constexpr const char* kMavlenDir = "MavlenDir";
constexpr const char* kImageDir = "ImageDir";
constexpr const char* kTrashDir = "TrashDir";
constexpr const char* kHelpDir = "HelpDir";
constexpr const char* kNotesDir = "NotesDir";
constexpr const char* kToolDir = "ToolDir";
constexpr const char* kHelpProg = "HelpProg";
constexpr const char* kNoteProg = "NoteProg";
constexpr const char* kFlags = "Flags";
constexpr const char* kToolSize = "ToolSize";
constexpr const char* kToolExtraSize = "ToolExtraSize";
constexpr const char* kTFSize = "TFSize";
constexpr const char* kTFType = "TFType";
constexpr const char* kTFColor = "TFColor";
constexpr const char* kDFSize = "DFSize";
constexpr const char* kDFType = "DFType";
constexpr const char* kDFColor = "DFColor";
constexpr const char* kBlanking = "Blanking";
constexpr const char* kBlankName = "BlankName";
constexpr const char* kRelease = "Release";
constexpr const char* kVersion = "Version";
constexpr const char* kCount = "Count";
// 1 (the default): directory and tree windows show the file system's long
// names; 0: the 8.3 names MS-DOS gives.
constexpr const char* kLongNames = "LongNames";
// 1 (the default): a program's or document's tool without an image file of
// its own shows the program's icon; 0: the built-in picture.
constexpr const char* kProgramIcons = "ProgramIcons";
// 1 (the default): directory and tree windows follow the changes other
// programs make to their directories; 0: only View > Update reads them.
constexpr const char* kWatchDirs = "WatchDirs";
// 1 (the default): with trash management on, the trash is emptied when the
// shell ends; 0: the trash and its index are kept across runs.
constexpr const char* kEmptyTrashOnExit = "EmptyTrashOnExit";

constexpr const char* kDefaultMavlenDir = "C:\\MAVLEN";
constexpr const char* kImagesSub = "IMAGES";
constexpr const char* kTrashSub = "!TRASH";
constexpr const char* kHelpSub = "HELP";
constexpr const char* kNotesSub = "NOTES";
constexpr const char* kToolsSub = "TOOLS";
constexpr const char* kDefaultProg = "NOTEPAD.EXE";

constexpr int kDefaultTFSize = 12;
constexpr int kDefaultTFType = 352;
constexpr int kDefaultTFColor = 359;
constexpr int kDefaultDFSize = 10;
constexpr int kDefaultDFType = 352;
constexpr int kDefaultDFColor = 358;
constexpr int kDefaultBlanking = 300;
// Paths read from WIN.INI are kept to 78 characters, as the tool file and
// the dialogs expect.
constexpr unsigned kPathMax = 78;
}  // namespace ini

// A working directory joined from the shell directory: "%s\%s".
#include <string>
std::string JoinShellSubdir(const std::string& shellDir, const char* sub);
