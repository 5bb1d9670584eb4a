/*
 * Checks how ComposeErrorText builds the text of an error box and its fatal flag. The inputs are
 * an error id, a source file and line, an optional table string, and a DOS error code with its
 * description. The cases show which ids use their table text, which get "Error N, undefined."
 * instead, and when the source-file suffix is added.
 */
#include "shell/core/errtext.h"

#include <gtest/gtest.h>

namespace {

// Table text is used only for some ids: 1037 and 1102 ignore it. The id decides whether the
// "(Source File: ...)" suffix is added, and only 1000 and 1001 are fatal. 1010 has its own text
// even without a table entry.
TEST(ErrorText, TableTextsAndUndefinedIds) {
  struct Case {
    int id;
    std::optional<std::string> table;
    const char* want;
    bool fatal;
  } cases[] = {
      {1004, std::string("memory low"), "memory low", false},
      {1029, std::nullopt, "Error 1029, undefined.", false},
      {999, std::nullopt, "Error 999, undefined.\n\n(Source File: save, Line 12)", false},
      {1037, std::string("ignored"), "Error 1037, undefined.\n\n(Source File: save, Line 12)",
       false},
      {1010, std::nullopt, "Windows is low on memory.\nTry ending one of your programs.", false},
      {1001, std::string("Assertion Error!"), "Assertion Error!\n\n(Source File: save, Line 12)",
       true},
      {1000, std::string("Panic"), "Panic\n\n(Source File: save, Line 12)", true},
      // The directory messages added after the table show as its own do.
      {1101, std::string("into itself"), "into itself", false},
      {1102, std::string("ignored"), "Error 1102, undefined.\n\n(Source File: save, Line 12)",
       false},
  };
  for (const Case& c : cases) {
    // A DOS error of 0 with an empty description keeps these cases free of any DOS text.
    ErrorBoxText t = ComposeErrorText(c.id, "save", 12, c.table, 0, "");
    EXPECT_EQ(t.text, c.want) << c.id;
    EXPECT_EQ(t.fatal, c.fatal) << c.id;
  }
}

TEST(ErrorText, DosErrorAddsTheDescriptionOnlyWhenThereIsAnError) {
  std::optional<std::string> dos = std::string("DOS has had a problem doing something for us.");
  // For 1002 the description is added on a new line, but only when the DOS error code is not zero.
  EXPECT_EQ(ComposeErrorText(1002, nullptr, 0, dos, 2, "File not found.").text,
            *dos + "\nFile not found.");
  EXPECT_EQ(ComposeErrorText(1002, nullptr, 0, dos, 0, "File not found.").text, *dos);
  // Id 1004 never adds the DOS description, even with a nonzero code.
  EXPECT_EQ(ComposeErrorText(1004, nullptr, 0, std::string("x"), 2, "File not found.").text, "x");
}

TEST(ErrorText, NullSourceIsPrintedAsNull) {
  // A null source file is written as "(null)" in the suffix.
  EXPECT_EQ(ComposeErrorText(5, nullptr, 0, std::nullopt, 0, "").text,
            "Error 5, undefined.\n\n(Source File: (null), Line 0)");
}

}  // namespace
