#include <gtest/gtest.h>

#include <string>

#include "setup/initext.h"

namespace {

TEST(SetupWinIniKey, MatchesLinesAsTheInstallerDoes) {
  struct Case {
    const char* text;
    const char* key;
    const char* want;  // null: no value
  } cases[] = {
      {"[Mavlen]\r\nImageDir=E:\\PICS\r\n", "ImageDir", "E:\\PICS"},
      // The key counts only after the section line...
      {"ImageDir=A\r\n[Mavlen]\r\nImageDir=B\r\n", "ImageDir", "B"},
      {"[windows]\r\nImageDir=A\r\n", "ImageDir", nullptr},
      // ...but a later section does not end the search.
      {"[Mavlen]\r\nFlags=0\r\n[other]\r\nImageDir=C\r\n", "ImageDir", "C"},
      // Exact and case-sensitive, section and key alike.
      {"[mavlen]\r\nImageDir=A\r\n", "ImageDir", nullptr},
      {"[Mavlen]\r\nimagedir=A\r\n", "ImageDir", nullptr},
      {"[Mavlen]\r\nImageDir = A\r\n", "ImageDir", nullptr},
      {" [Mavlen]\r\nImageDir=A\r\n", "ImageDir", nullptr},
      // "[Mavlen]" is matched by its eight characters only.
      {"[Mavlen]xyz\r\nImageDir=A\r\n", "ImageDir", "A"},
      // The first matching line wins; its blanks stay.
      {"[Mavlen]\r\nImageDir=one two \r\nImageDir=B\r\n", "ImageDir", "one two "},
      {"[Mavlen]\r\nImageDirX=A\r\nImageDir=B\r\n", "ImageDir", "B"},
      // Bare line feeds and a last line without a line end keep the value whole.
      {"[Mavlen]\nMavlenDir=D:\\SHELL\n", "MavlenDir", "D:\\SHELL"},
      {"[Mavlen]\r\nMavlenDir=D:\\SHELL", "MavlenDir", "D:\\SHELL"},
      {"[Mavlen]\r\nImageDir=\r\n", "ImageDir", nullptr},
      {"", "ImageDir", nullptr},
  };
  for (const Case& c : cases) {
    auto v = FindWinIniKey(c.text, c.key);
    if (c.want) {
      ASSERT_TRUE(v.has_value()) << c.text;
      EXPECT_EQ(*v, c.want) << c.text;
    } else {
      EXPECT_FALSE(v.has_value()) << c.text;
    }
  }
  std::string longValue(300, 'x');
  auto v = FindWinIniKey("[Mavlen]\r\nImageDir=" + longValue + "\r\n", "ImageDir");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->size(), 142u);
}

TEST(SetupBootShell, EditsShellLinesFromBootToTheEnd) {
  struct Case {
    std::string text;
    BootShellEdit::Result result;
    std::string want;
  } cases[] = {
      {"[boot]\r\nshell=progman.exe\r\nfonts.fon=x\r\n", BootShellEdit::Changed,
       "[boot]\r\n;shell=progman.exe\r\nshell=mavlen.exe\r\nfonts.fon=x\r\n"},
      // Every shell= line from [boot] on, later sections included.
      {"[boot]\r\nx=1\r\n[386Enh]\r\nshell=a.exe\r\nshell=b.exe\r\n", BootShellEdit::Changed,
       "[boot]\r\nx=1\r\n[386Enh]\r\n;shell=a.exe\r\nshell=mavlen.exe\r\n;shell=b.exe\r\n"
       "shell=mavlen.exe\r\n"},
      // A shell= line before [boot] stays as it is.
      {"shell=a.exe\r\n[boot]\r\nshell=b.exe\r\n", BootShellEdit::Changed,
       "shell=a.exe\r\n[boot]\r\n;shell=b.exe\r\nshell=mavlen.exe\r\n"},
      // A last line without a line end does not run into the new one.
      {"[boot]\r\nshell=progman.exe", BootShellEdit::Changed,
       "[boot]\r\n;shell=progman.exe\r\nshell=mavlen.exe\r\n"},
      // Whatever else the file holds stays byte for byte: a Ctrl-Z, bare
      // line feeds, a NUL.
      {std::string("a\x1a\n[boot]\nshell=x\n[386Enh]\x1a\nb=\0\n", 32), BootShellEdit::Changed,
       std::string("a\x1a\n[boot]\n;shell=x\nshell=mavlen.exe\r\n[386Enh]\x1a\nb=\0\n", 51)},
      {"[boot]\r\nshell=mavlen.exe\r\n", BootShellEdit::AlreadyShell, ""},
      {"[boot]\r\n[x]\r\nshell=mavlen.exe /noshell\r\n", BootShellEdit::AlreadyShell, ""},
      {"[boot]\r\nshell=progman.exe\r\nshell=mavlen.exe\r\n", BootShellEdit::AlreadyShell, ""},
      {"[Boot]\r\nshell=progman.exe\r\n", BootShellEdit::NoChange, ""},
      {"[boot]\r\nSHELL=progman.exe\r\n shell=x\r\n", BootShellEdit::NoChange, ""},
      {"[386Enh]\r\nshell=progman.exe\r\n", BootShellEdit::NoChange, ""},
      {"", BootShellEdit::NoChange, ""},
  };
  for (const Case& c : cases) {
    BootShellEdit e = EditBootShell(c.text);
    EXPECT_EQ(e.result, c.result) << c.text;
    EXPECT_EQ(e.text, c.want) << c.text;
  }
}

}  // namespace
