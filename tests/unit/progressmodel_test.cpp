/*
 * Checks the progress model's helpers: comma grouping of counts, the timing that decides when the
 * progress window first shows and when it next turns, and counting a spec's files only when it
 * names plain files.
 */
#include "shell/core/progressmodel.h"

#include <gtest/gtest.h>

#include <utility>

TEST(ProgressModel, CountsReadWithThousandsSeparated) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0"},        {7, "7"},          {999, "999"},        {1000, "1,000"},
      {4000, "4,000"}, {20000, "20,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
  // A comma goes before every group of three digits counted from the right.
  for (const auto& [n, text] : cases) EXPECT_EQ(GroupDigits(n), text) << n;
}

// Show comes once kProgressDelayMs has passed since start. After shown is set, Turn comes each
// time kProgressTurnMs has passed since lastTurn.
TEST(ProgressModel, TheWindowWaitsHalfASecondThenTakesTurnsAtIntervals) {
  ProgressTally t;
  t.start = 1000;
  EXPECT_EQ(DueAt(t, 1000), ProgressDue::Nothing);
  EXPECT_EQ(DueAt(t, 1000 + kProgressDelayMs - 1), ProgressDue::Nothing);
  EXPECT_EQ(DueAt(t, 1000 + kProgressDelayMs), ProgressDue::Show);
  t.shown = true;
  t.lastTurn = 1500;
  EXPECT_EQ(DueAt(t, 1500 + kProgressTurnMs - 1), ProgressDue::Nothing);
  EXPECT_EQ(DueAt(t, 1500 + kProgressTurnMs), ProgressDue::Turn);
}

// A quoted name counts as one file, even with a blank inside. Any wildcard makes the count 0.
TEST(ProgressModel, AListOfPlainNamesIsCountedAndAPatternIsNot) {
  EXPECT_EQ(KnownFileCount(""), 0u);
  EXPECT_EQ(KnownFileCount("A.TXT B.TXT  C. "), 3u);
  EXPECT_EQ(KnownFileCount("\"LONG NAME.TXT\" B.TXT"), 2u);
  EXPECT_EQ(KnownFileCount("A.TXT *.BAK"), 0u);
  EXPECT_EQ(KnownFileCount("REPORT?.TXT"), 0u);
}
