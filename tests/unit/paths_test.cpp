// Path splitting and joining and the 8.3 name rules.
#include "common/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every output starts as "x", so each case also shows which parts are overwritten, empty ones
// included. The directory keeps its separators, the extension keeps its dot, both slash kinds
// count, and long names are cut to 8.3.
TEST(SplitPath, PartsOfDosPaths) {
  struct Case {
    const char* path;
    const char *drive, *dir, *name, *ext;
  } cases[] = {
      {"C:\\WINDOWS\\WIN.INI", "C:", "\\WINDOWS\\", "WIN", ".INI"},
      {"README", "", "", "README", ""},
      {"C:FILE.TXT", "C:", "", "FILE", ".TXT"},
      {"c:/dos/sub/Cmd.com", "c:", "/dos/sub/", "Cmd", ".com"},
      {"\\A.B\\C", "", "\\A.B\\", "C", ""},  // a dot in a directory is no extension
      {"A.B.C", "", "", "A.B", ".C"},        // the last dot starts the extension
      {"LONGFILENAME.HTML", "", "", "LONGFILE", ".HTM"},
      {"C:\\", "C:", "\\", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string drive = "x", dir = "x", name = "x", ext = "x";
    SplitPath(c.path, &drive, &dir, &name, &ext);
    EXPECT_EQ(drive, c.drive) << c.path;
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
  // A null output pointer means that part is not written.
  std::string name;
  SplitPath("C:\\X\\Y.Z", nullptr, nullptr, &name, nullptr);  // parts not asked for
  EXPECT_EQ(name, "Y");
}

// The first path is 203 characters. Of these, "C:\" and 140 D's are read, so the name is the D run
// cut to eight characters.
TEST(SplitPath, LongPathsAreCutToTheirLimits) {
  std::string dir = "\\" + std::string(200, 'D') + "\\";
  std::string d, n;
  SplitPath("C:" + dir + "FILE.TXT", nullptr, &d, &n, nullptr);
  // Only 143 characters are looked at: no separator after the long run
  // remains, so it is all name.
  EXPECT_EQ(d, "\\");
  EXPECT_EQ(n, "DDDDDDDD");
  // This path fits, but the directory it gives, a separator, 135 D's and a separator, comes back
  // cut to 129 characters.
  SplitPath("C:\\" + std::string(135, 'D') + "\\F", nullptr, &d, &n, nullptr);
  EXPECT_EQ(d.size(), 129u);
  EXPECT_EQ(n, "F");
}

// A missing colon, trailing separator or extension dot is added. Parts that already have one, such
// as "D:", "\\DOCS\\" and ".BAK", are not doubled.
TEST(JoinPath, PartsJoinWithTheirSeparators) {
  struct Case {
    const char *drive, *dir, *name, *ext, *want;
  } cases[] = {
      {"C", "\\DOCS", "README", "TXT", "C:\\DOCS\\README.TXT"},
      {"", "\\DOCS\\", "README", "", "\\DOCS\\README"},
      {"D:", "", "X", ".BAK", "D:X.BAK"},
      {"", "A/", "B", "C", "A/B.C"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.drive, c.dir, c.name, c.ext), c.want);
}

// The result is an int, 1 or 0. Only the last part of the path is checked, and an extension after
// a device name still counts. NUL, COM5 and CLOCK$ are not matched.
TEST(IsDeviceName, TheTenDevicesWithAnyExtension) {
  struct Case {
    const char* path;
    int want;
  } cases[] = {
      {"C:\\TEMP\\PRN.DAT", 1},
      {"C:\\TEMP\\NUL", 0},
      {"lpt1.txt", 1},
      {"com4", 1},
      {"COM5", 0},
      {"CLOCK$", 0},
      {"con", 1},
      {"AUX.", 1},
      {"\\DEV\\CONX", 0},
      {"PRN\\FILE", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDeviceName(c.path), c.want) << c.path;
}

// The bare name splits at its first dot. The name is cut to eight characters and the extension to
// three, "." and ".." stay whole, and a trailing dot gives an empty extension.
TEST(SplitDosName, EightThreeParts) {
  struct Case {
    const char *bare, *name, *ext;
  } cases[] = {
      {"LONGFILENAME.TXT", "LONGFILE", "TXT"},
      {"LONGFILENAME", "LONGFILE", ""},
      {"..", "..", ""},
      {".", ".", ""},
      {"A.HTML", "A", "HTM"},
      {"A.B.C", "A", "B.C"},  // up to three characters after the first dot
      {"X.", "X", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string name = "junk", ext = "junk";
    SplitDosName(c.bare, &name, &ext);
    EXPECT_EQ(name, c.name) << c.bare;
    EXPECT_EQ(ext, c.ext) << c.bare;
  }
}

// The string is rewritten in place: cut to 8.3, with a trailing dot dropped. The wildcards ? and *
// pass. A failing name is left as it was.
TEST(CheckFileName, ForbiddenCharactersFailOthersAreCutTo83) {
  struct Case {
    const char* bare;
    bool ok;
    const char* after;
  } cases[] = {
      {"LONGFILENAME.TEXT", true, "LONGFILE.TEX"},
      {"A?B", true, "A?B"},
      {"*.BAK", true, "*.BAK"},
      {"NAME", true, "NAME"},
      {"X.", true, "X"},
      {"A+B", false, "A+B"},
  };
  for (const Case& c : cases) {
    std::string s = c.bare;
    EXPECT_EQ(CheckFileName(s), c.ok) << c.bare;
    EXPECT_EQ(s, c.after) << c.bare;
  }
  // Each of these characters, put inside an otherwise valid name, makes the check fail.
  for (char bad : std::string("\"+,/:;<=>[\\]|")) {
    std::string s = std::string("AB") + bad + "C";
    EXPECT_FALSE(CheckFileName(s)) << s;
  }
}

}  // namespace
