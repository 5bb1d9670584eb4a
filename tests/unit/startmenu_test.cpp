/*
 * Checks how Start Menu folders become tool groups. A shortcut is recognised by a ".lnk" ending in
 * any letter case. A folder's last path part becomes the desk name, cut to 28 characters. Each
 * shortcut becomes a group item whose long paths fall back to their short form or are cut. A
 * folder becomes a group file and a list line.
 */
#include "shell/import/startmenu.h"

#include <gtest/gtest.h>

namespace {

TEST(StartMenuTest, ShortcutNamesEndInLnkInAnyCase) {
  struct Case {
    const char* name;
    bool shortcut;
  };
  // ".lnk" alone has nothing before the ending and is not a shortcut, and "notes.lnk.txt" fails
  // because only the final ending counts.
  for (Case c : {Case{"Notepad.lnk", true}, Case{"WORD.LNK", true}, Case{"a.Lnk", true},
                 Case{".lnk", false}, Case{"readme.txt", false}, Case{"lnk", false},
                 Case{"Site.url", false}, Case{"notes.lnk.txt", false}})
    EXPECT_EQ(IsShortcutName(c.name), c.shortcut) << c.name;
}

TEST(StartMenuTest, DeskIsNamedAfterTheFolderCutAsAGroupName) {
  EXPECT_EQ(FolderDeskName("C:\\users\\me\\Start Menu\\Programs"), "Programs");
  // A trailing backslash is passed over, so the last non-empty part names the desk.
  EXPECT_EQ(FolderDeskName("C:\\users\\me\\Start Menu\\Programs\\Games\\"), "Games");
  // A 40-character folder name is cut to its first 28 characters.
  EXPECT_EQ(FolderDeskName("C:\\Programs\\" + std::string(40, 'G')), std::string(28, 'G'));
}

TEST(StartMenuTest, ShortcutBecomesAToolKeepingItsFieldsAndCase) {
  Shortcut s{"My Editor.lnk", "C:\\Program Files\\Edit\\edit.exe", "C:\\PROGRA~1\\Edit\\edit.exe",
             "/n \"two words.txt\"", "C:\\Work Files", ""};
  // The item's name is the file name without ".lnk", and the long target is used while it fits.
  GroupItem item = ItemOfShortcut(s);
  EXPECT_EQ(item.name, "My Editor");
  EXPECT_EQ(item.program, "C:\\Program Files\\Edit\\edit.exe");
  EXPECT_EQ(item.arguments, "/n \"two words.txt\"");
  EXPECT_EQ(item.directory, "C:\\Work Files");
  EXPECT_TRUE(item.keepCase);
}

TEST(StartMenuTest, PathsTooLongForAToolFallBackToTheirShortForm) {
  std::string longTarget = "C:\\" + std::string(90, 'd') + "\\app.exe";
  std::string longDir = "C:\\" + std::string(90, 'w');
  Shortcut s{std::string(40, 'n') + ".lnk", longTarget, "C:\\DDDDDD~1\\app.exe",
             std::string(100, 'a'), longDir, ""};
  // The 40-character name loses ".lnk" and is cut to 28. The long target is too long, so the short
  // form is taken. The directory has no short form and is cut to kShortcutFieldLimit.
  GroupItem item = ItemOfShortcut(s);
  EXPECT_EQ(item.name, std::string(28, 'n'));
  EXPECT_EQ(item.program, "C:\\DDDDDD~1\\app.exe");
  // No short form to fall back on: cut, never longer than a tool's field.
  EXPECT_EQ(item.directory, longDir.substr(0, kShortcutFieldLimit));
  EXPECT_EQ(item.arguments.size(), kShortcutFieldLimit);
}

TEST(StartMenuTest, FolderListsOneToolPerShortcutWithATarget) {
  StartMenuFolder f{"C:\\Start Menu\\Programs\\Tools",
                    {Shortcut{"A.lnk", "C:\\a.exe", "", "", "", ""},
                     Shortcut{"Web Page.lnk", "", "", "", "", ""},
                     Shortcut{"B.lnk", "C:\\b.exe", "", "-x", "C:\\", ""}}};
  GroupFile g = GroupOfFolder(f);
  EXPECT_EQ(g.name, "Tools");
  // The "Web Page" shortcut has no target and yields no item, so "B" moves to index 1.
  ASSERT_EQ(g.items.size(), 2u);
  EXPECT_EQ(g.items[1].name, "B");
  // The middle field is 3 although only two items were made, so it is not the item count.
  EXPECT_EQ(GroupListLine(g, f.path), "Tools , 3 , C:\\Start Menu\\Programs\\Tools");
}

}  // namespace
