// The shell's settings in the [Mavlen] section of WIN.INI (or of a private
// INI file chosen on the command line) and its working directories.
#pragma once
#include <string>

// Empty: the platform's WIN.INI. Otherwise a full path of a private INI file.
void UseIniFile(const std::string& path);
const std::string& IniFile();

// A key of [Mavlen]: the default when absent; a present value is read as a
// decimal number with an optional sign (text that is no number reads 0).
int ReadSettingInt(const char* key, int def);
// A text key of [Mavlen], cut to `max` characters.
std::string ReadSettingText(const char* key, const char* def, unsigned max = 78);
// Any section of the INI file in use ([extensions] and the like); with a
// private INI file, a key it lacks outside [Mavlen] is read from WIN.INI.
std::string ReadProfileText(const char* section, const char* key, const char* def);

// Any section of the INI file in use; false when it could not be written.
bool WriteProfileText(const char* section, const char* key, const std::string& value);

// 1 when written, 0 when the user gave up after the Retry/Cancel question.
int WriteSetting(const char* key, const std::string& value);
int WriteFlags();
// The LongNames setting: true unless it is 0.
bool LongNamesOn();
// The EmptyTrashOnExit setting: true unless it is 0.
bool EmptyTrashOnExitOn();
// The ProgramIcons setting: true unless it is 0. Read once, and again after
// ReadFlags or UseIniFile.
bool ProgramIconsOn();
unsigned ReadFlags();
void ReadToolSizes();

// Each non-null argument receives its value; every working directory that is
// asked for is created when missing.
struct ShellDirs {
  std::string shellDir, helpProg, noteProg, imageDir, trashDir, helpDir, notesDir, toolDir;
};
void GetShellDirs(std::string* shellDir, std::string* helpProg, std::string* noteProg,
                  std::string* imageDir, std::string* trashDir, std::string* helpDir,
                  std::string* notesDir, std::string* toolDir);
std::string GetShellDir();
std::string GetImageDir();
std::string GetTrashDir();
std::string GetToolDir();
std::string GetHelpDir();
std::string GetNotesDir();
