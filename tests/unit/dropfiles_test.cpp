/*
 * Checks how a dropped-files block is built and read back. BuildDropFilesBlock writes a header and
 * a list of names, and ParseDropFilesBlock fills a DroppedFileList from those bytes. The tests
 * cover the header fields, names in ANSI or wide form, an offset that skips extra header bytes,
 * and damaged blocks. Separate tests check ChooseDropEffect, which picks copy, move or none from
 * the window's kind, the keys held and the effects the source allows, and IsPlainDropPath, which
 * accepts only full paths to ordinary files.
 */
#include "shell/core/dropfiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns the list even when parsing fails, so a test can check both the result flag and which
// names were kept. ok is optional.
DroppedFileList Parse(const std::vector<std::uint8_t>& bytes, bool* ok = nullptr) {
  DroppedFileList list;
  bool r = ParseDropFilesBlock(bytes.data(), bytes.size(), list);
  if (ok) *ok = r;
  return list;
}

TEST(DropFilesBlock, AnsiAndWideBlocksGiveBackTheirNamesAndPoint) {
  // The point -3 shows that a negative coordinate survives the round trip.
  auto ansi = BuildDropFilesBlock(std::vector<std::string>{"C:\\A.TXT", "C:\\DIR\\B.DOC"}, 12, -3);
  bool ok = false;
  DroppedFileList a = Parse(ansi, &ok);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(a.wide);
  EXPECT_EQ(a.x, 12);
  EXPECT_EQ(a.y, -3);
  EXPECT_EQ(a.names, (std::vector<std::string>{"C:\\A.TXT", "C:\\DIR\\B.DOC"}));

  auto wide =
      BuildDropFilesBlock(std::vector<std::u16string>{u"C:\\\u03b1\u03b2.txt", u"D:\\x"}, 5, 6);
  DroppedFileList w = Parse(wide, &ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(w.wide);
  EXPECT_EQ(w.wideNames, (std::vector<std::u16string>{u"C:\\\u03b1\u03b2.txt", u"D:\\x"}));
  // A wide block fills wideNames only, and names stays empty.
  EXPECT_TRUE(w.names.empty());
}

TEST(DropFilesBlock, NamesMayStartPastTheHeaderAsTheOffsetSays) {
  auto block = BuildDropFilesBlock(std::vector<std::string>{"C:\\F"}, 0, 0);
  // A program of another age with a longer header: the offset counts.
  block.insert(block.begin() + kDropFilesHeaderSize, 4, 0xEE);
  // Byte 0 holds the offset to the names. Setting it to the header size plus 4 makes the parser
  // skip the four 0xEE filler bytes.
  block[0] = static_cast<std::uint8_t>(kDropFilesHeaderSize + 4);
  EXPECT_EQ(Parse(block).names, std::vector<std::string>{"C:\\F"});
}

TEST(DropFilesBlock, BrokenBlocksAreRefusedAndCutNamesLeftOut) {
  auto good = BuildDropFilesBlock(std::vector<std::string>{"C:\\ONE", "C:\\TWO"}, 0, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool ok;
    std::vector<std::string> names;
  };
  std::vector<Case> cases;
  cases.push_back({"shorter than the header",
                   std::vector<std::uint8_t>(good.begin(), good.begin() + 19),
                   false,
                   {}});
  auto inside = good;
  // An offset of 8 points inside the header, so the block is refused.
  inside[0] = 8;
  cases.push_back({"names inside the header", inside, false, {}});
  auto past = good;
  // An offset equal to the block's size leaves no room for any name.
  past[0] = static_cast<std::uint8_t>(good.size());
  cases.push_back({"names past the end", past, false, {}});
  // Dropping only the final byte removes the empty name that closes the list, and both names still
  // parse.
  cases.push_back({"closing empty name missing",
                   std::vector<std::uint8_t>(good.begin(), good.end() - 1),
                   true,
                   {"C:\\ONE", "C:\\TWO"}});
  // The block ends "C:\TWO", a zero byte and a closing zero byte. Cutting 3 bytes leaves "C:\TW"
  // with no zero after it, so that name is dropped. The block still counts as good because one
  // complete name remains.
  cases.push_back({"last name cut by the end",
                   std::vector<std::uint8_t>(good.begin(), good.end() - 3),
                   true,
                   {"C:\\ONE"}});
  // Cutting within the first name leaves no complete name, and that counts as a failure.
  cases.push_back({"first name cut by the end",
                   std::vector<std::uint8_t>(good.begin(), good.begin() + 23),
                   false,
                   {}});
  auto empty = BuildDropFilesBlock(std::vector<std::string>{}, 0, 0);
  // A block that holds no names at all is refused.
  cases.push_back({"no name at all", empty, false, {}});
  for (const Case& c : cases) {
    bool ok = true;
    DroppedFileList list = Parse(c.bytes, &ok);
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(list.names, c.names) << c.what;
  }
  // A wide block whose last unit is cut in half keeps the names before it.
  auto wide = BuildDropFilesBlock(std::vector<std::u16string>{u"C:\\a", u"C:\\bc"}, 0, 0);
  // The wide tail is 'b', 'c', a zero and a closing zero, 2 bytes each. Removing 5 bytes leaves
  // only one byte of 'c', so "C:\bc" is lost.
  wide.resize(wide.size() - 5);
  bool ok = false;
  EXPECT_EQ(Parse(wide, &ok).wideNames, std::vector<std::u16string>{u"C:\\a"});
  EXPECT_TRUE(ok);
}

// The cases show the rules. A Refuses window gives none. Uses gives copy, or none if the source
// allows only move. CopiesOrMoves moves on Shift alone and copies when Control is held. It falls
// back to whichever of copy or move the source allows, and gives none when the source allows
// neither.
TEST(DropEffect, MovesOnlyWhereTheWindowMovesAndTheSourceAllows) {
  const std::uint32_t both = kEffectCopy | kEffectMove;
  struct Case {
    OutsideDropKind kind;
    std::uint32_t keys, allowed, effect;
  };
  const Case cases[] = {
      {OutsideDropKind::Refuses, 0, both, kEffectNone},
      {OutsideDropKind::Uses, 0, both, kEffectCopy},
      {OutsideDropKind::Uses, kKeyShift, both, kEffectCopy},
      {OutsideDropKind::Uses, 0, kEffectMove, kEffectNone},
      {OutsideDropKind::CopiesOrMoves, 0, both, kEffectCopy},
      {OutsideDropKind::CopiesOrMoves, kKeyShift, both, kEffectMove},
      {OutsideDropKind::CopiesOrMoves, kKeyShift | kKeyControl, both, kEffectCopy},
      {OutsideDropKind::CopiesOrMoves, kKeyControl, both, kEffectCopy},
      {OutsideDropKind::CopiesOrMoves, kKeyShift, kEffectCopy, kEffectCopy},
      {OutsideDropKind::CopiesOrMoves, 0, kEffectMove, kEffectMove},
      {OutsideDropKind::CopiesOrMoves, kKeyShift, 4 /* link only */, kEffectNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDropEffect(c.kind, c.keys, c.allowed), c.effect)
        << static_cast<int>(c.kind) << " keys " << c.keys << " allowed " << c.allowed;
}

TEST(DropPath, OnlyFullPathsOfPlainFilesPass) {
  // These are accepted: forward slashes, a UNC path, and names that only begin like devices
  // (CONFIG.SYS, console.txt, COM10). A ".." component is also accepted.
  const char* plain[] = {
      "C:\\A.TXT",      "c:/dir/long name.doc", "Z:\\tmp\\x", "\\\\srv\\share\\f.txt",
      "C:\\CONFIG.SYS", "C:\\console.txt",      "C:\\COM10",  "C:\\a\\..\\b"};
  for (const char* p : plain) EXPECT_TRUE(IsPlainDropPath(p)) << p;
  const char* refused[] = {"",
                           "A.TXT",
                           "C:A.TXT",
                           "\\A.TXT",
                           "C:",
                           "C:\\NUL",
                           "C:\\dir\\con.txt",
                           "C:\\LPT1",
                           "C:\\x\\COM3.log\\y",
                           "C:\\aux ",
                           "\\\\.\\C:\\x",
                           "\\\\?\\C:\\x",
                           "\\\\.\\PhysicalDrive0",
                           "C:\\*.txt",
                           "C:\\a?b",
                           "C:\\f.txt:stream",
                           "C:\\a\nb",
                           "\\\\\\share",
                           "\\\\srv"};
  for (const char* p : refused) EXPECT_FALSE(IsPlainDropPath(p)) << p;
}

}  // namespace
