// The [Mavlen] settings and the working directories as WIN.INI (here the
// test's private INI file) holds them.
#include "shell/core/settings.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/core/shellstate.h"
#include "tests/win/winrig.h"

namespace {

// Adds nothing to ShellTest, whose private INI file ini_ and SetIni/GetIni helpers the tests use.
class SettingsTest : public ShellTest {};

TEST_F(SettingsTest, NoSectionMeansCMavlenAndItsFiveDirectories) {
  // An empty file, so no [Mavlen] key is set and every value takes its default.
  WriteFileText(ini_, "");
  const char* subs[] = {"IMAGES", "!TRASH", "HELP", "NOTES", "TOOLS"};
  // The sub-directories are removed first so the later IsDirectory checks show that GetShellDirs
  // creates them; a failed removal is ignored.
  for (const char* s : subs) RemoveDirectoryA((std::string("C:\\MAVLEN\\") + s).c_str());
  std::string shell, help, note, image, trash, helpDir, notes, tools;
  GetShellDirs(&shell, &help, &note, &image, &trash, &helpDir, &notes, &tools);
  EXPECT_EQ(shell, "C:\\MAVLEN");
  EXPECT_EQ(image, "C:\\MAVLEN\\IMAGES");
  EXPECT_EQ(trash, "C:\\MAVLEN\\!TRASH");
  EXPECT_EQ(helpDir, "C:\\MAVLEN\\HELP");
  EXPECT_EQ(notes, "C:\\MAVLEN\\NOTES");
  EXPECT_EQ(tools, "C:\\MAVLEN\\TOOLS");
  EXPECT_EQ(help, "NOTEPAD.EXE");
  EXPECT_EQ(note, "NOTEPAD.EXE");
  for (const char* s : subs) EXPECT_TRUE(IsDirectory(std::string("C:\\MAVLEN\\") + s)) << s;
  // The single-directory forms give the same and create theirs too.
  RemoveDirectoryA("C:\\MAVLEN\\TOOLS");
  EXPECT_EQ(GetToolDir(), "C:\\MAVLEN\\TOOLS");
  EXPECT_TRUE(IsDirectory("C:\\MAVLEN\\TOOLS"));
}

TEST_F(SettingsTest, AnImageDirectoryElsewhereAndTheRestUnderTheShellDirectory) {
  SetIni("MavlenDir", "D:\\SHELL");
  SetIni("ImageDir", "E:\\PICS");
  std::string shell, image, trash, helpDir, notes, tools;
  // A null pointer skips that value; these drives need not exist, and the configured paths are
  // still returned.
  GetShellDirs(&shell, nullptr, nullptr, &image, &trash, &helpDir, &notes, &tools);
  EXPECT_EQ(shell, "D:\\SHELL");
  EXPECT_EQ(image, "E:\\PICS");
  EXPECT_EQ(trash, "D:\\SHELL\\!TRASH");
  EXPECT_EQ(helpDir, "D:\\SHELL\\HELP");
  EXPECT_EQ(notes, "D:\\SHELL\\NOTES");
  EXPECT_EQ(tools, "D:\\SHELL\\TOOLS");

  // The same on drives that exist: each directory asked for is made.
  std::string base = temp_ / "SHELL", pics = temp_ / "ELSEWHERE\\PICS";
  SetIni("MavlenDir", base);
  SetIni("ImageDir", pics);
  // Only image and tools are asked for, so only those directories get made: IMAGES and HELP under
  // the shell directory stay absent.
  GetShellDirs(nullptr, nullptr, nullptr, &image, nullptr, nullptr, nullptr, &tools);
  EXPECT_EQ(image, pics);
  EXPECT_TRUE(IsDirectory(pics));
  EXPECT_TRUE(IsDirectory(base + "\\TOOLS"));
  EXPECT_FALSE(IsDirectory(base + "\\IMAGES"));
  EXPECT_FALSE(IsDirectory(base + "\\HELP"));
  // Paths are kept to 78 characters.
  SetIni("ImageDir", std::string(100, 'x'));
  EXPECT_EQ(GetImageDir(), std::string(78, 'x'));
}

TEST_F(SettingsTest, ToolSizesAndFlags) {
  // Per the table: a ToolSize of 7, or an extra size of -1, gives the defaults 32 and 0 for both
  // values; 8 is accepted; deleting both keys also gives the defaults.
  struct Case {
    const char* size;
    const char* extra;
    int wantSize, wantExtra;
  } cases[] = {{"7", "10", 32, 0},
               {"40", "10", 40, 10},
               {"40", "-1", 32, 0},
               {nullptr, nullptr, 32, 0},
               {"8", "0", 8, 0}};
  for (const Case& c : cases) {
    // A null value deletes the key, which is how the no-setting case is made.
    WritePrivateProfileStringA("Mavlen", "ToolSize", c.size, ini_.c_str());
    WritePrivateProfileStringA("Mavlen", "ToolExtraSize", c.extra, ini_.c_str());
    ReadToolSizes();
    EXPECT_EQ(g_shell.toolSize, c.wantSize) << (c.size ? c.size : "none");
    EXPECT_EQ(g_shell.toolExtraSize, c.wantExtra) << (c.size ? c.size : "none");
  }

  // A Flags value of 3 sets both kTrashManagementOff and kRemoveWithoutAsking in g_shell.settings.
  SetIni("Flags", "3");
  EXPECT_EQ(ReadFlags(), 3u);
  EXPECT_TRUE(g_shell.settings & kTrashManagementOff);
  EXPECT_TRUE(g_shell.settings & kRemoveWithoutAsking);
  SetIni("Flags", "0");
  // WriteFlags stores g_shell.settings as a decimal number under Flags and returns 1 when the
  // write succeeds.
  g_shell.settings = 3;
  EXPECT_EQ(WriteFlags(), 1);
  EXPECT_EQ(GetIni("Flags"), "3");
  WritePrivateProfileStringA("Mavlen", "Flags", nullptr, ini_.c_str());
  EXPECT_EQ(ReadFlags(), 0u);
}

// Another program holding the settings file shut makes every write fail.
class FileHeld {
 public:
  // Share mode 0 keeps every other open failing while the handle lives; if the open itself fails,
  // h_ is INVALID_HANDLE_VALUE and held() is false.
  explicit FileHeld(const std::string& path)
      : h_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                       nullptr)) {}
  ~FileHeld() { Release(); }
  // Resets h_ after closing, so a later call or the destructor does not close it a second time.
  void Release() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }
  bool held() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

TEST_F(SettingsTest, AFailedWriteAsksRetryOrCancel) {
  SetIni("NoteProg", "OLD.EXE");
  std::string before = ReadFileText(ini_);
  {
    FileHeld held(ini_);
    ASSERT_TRUE(held.held());
    // The answers are used in turn: Retry gives a second failing attempt and a second box, and
    // Cancel then ends the write with 0.
    BoxAnswerer answer({"Retry", "Cancel"});
    EXPECT_EQ(WriteSetting("NoteProg", "NEW.EXE"), 0);
    std::vector<BoxSeen> seen = answer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    for (const BoxSeen& b : seen) {
      EXPECT_EQ(b.caption, "Mavlen");
      EXPECT_EQ(b.text,
                "Unable to write to WIN.INI file: cannot save Mavlen settings!\nEither disk is "
                "full or memory is too low.");
    }
  }
  // A cancelled write leaves the file exactly as it was.
  EXPECT_EQ(ReadFileText(ini_), before);

  // Retry once the file is free again: the write goes through.
  auto held = std::make_unique<FileHeld>(ini_);
  // The box is modal on the test thread, so a second thread plays the user: it waits for the box,
  // frees the file and only then presses Retry, so the retried write succeeds.
  std::thread user([&held] {
    HWND box = WaitForBox(GetCurrentProcessId(), 10000);
    if (!box) return;
    held->Release();
    Sleep(50);
    PressButton(box, "Retry");
  });
  EXPECT_EQ(WriteSetting("NoteProg", "NEW.EXE"), 1);
  user.join();
  EXPECT_NE(ReadFileText(ini_).find("NoteProg=NEW.EXE"), std::string::npos);
}

// ReadProfileText prefers the private INI file and falls back to WIN.INI only when the key is
// absent there; the WIN.INI entry is deleted afterwards.
TEST_F(SettingsTest, OtherSectionsFallBackToWinIni) {
  WriteProfileStringA("extensions", "zzq", "fromwin.exe ^.zzq");
  EXPECT_EQ(ReadProfileText("extensions", "zzq", ""), "fromwin.exe ^.zzq");
  WritePrivateProfileStringA("extensions", "zzq", "private.exe ^.zzq", ini_.c_str());
  EXPECT_EQ(ReadProfileText("extensions", "zzq", ""), "private.exe ^.zzq");
  WriteProfileStringA("extensions", "zzq", nullptr);
  // [Mavlen] itself never comes from WIN.INI while a private file is used.
  WriteProfileStringA("Mavlen", "BlankName", "from win.ini");
  // Although WIN.INI now has the key, the [Mavlen] read returns the default.
  EXPECT_EQ(ReadSettingText("BlankName", ""), "");
  WriteProfileStringA("Mavlen", "BlankName", nullptr);
}

}  // namespace
