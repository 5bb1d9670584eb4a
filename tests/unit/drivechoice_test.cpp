#include "shell/import/drivechoice.h"

#include <gtest/gtest.h>

TEST(DriveChoice, OnlyAnotherSystemsRootIsLeftUnchecked) {
  struct Case {
    std::vector<std::string> names;
    bool foreign;
  } cases[] = {
      {{"bin", "boot", "dev", "etc", "home", "proc", "root", "usr", "var"}, true},
      {{"BIN", "DEV", "ETC", "USR"}, true},  // any case
      // The root of Wine's Z: drive, which shows no /dev or /proc.
      {{"bin", "boot", "etc", "home", "lib", "lib64", "opt", "root", "sbin", "tmp", "usr"}, true},
      {{"windows", "users", "Program Files", "ProgramData"}, false},
      {{"DOS", "WINDOWS", "MAVLEN", "AUTOEXEC.BAT"}, false},
      // A DOS drive with some of the names is still a DOS drive.
      {{"BIN", "ETC", "UTILS"}, false},
      {{"bin", "etc", "usr"}, false},
      {{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsForeignRoot(c.names), c.foreign) << c.names.size();
  EXPECT_EQ(DriveChoiceLine('C', false), "C:");
  EXPECT_EQ(DriveChoiceLine('Z', true), "Z:  (root of another system)");
}
