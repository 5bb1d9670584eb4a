/*
 * Pure arithmetic for the progress window: grouping a count's digits, deciding when to show or
 * turn, and counting a list text's files.
 */
#include "shell/core/progressmodel.h"

#include "shell/dirwin/wildcard.h"

std::string GroupDigits(std::uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit whose remaining count is a multiple of three: "4000" gets one
    // before index 1, giving "4,000".
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

ProgressDue DueAt(const ProgressTally& tally, std::uint64_t now) {
  if (!tally.shown)
    return now - tally.start >= kProgressDelayMs ? ProgressDue::Show : ProgressDue::Nothing;
  return now - tally.lastTurn >= kProgressTurnMs ? ProgressDue::Turn : ProgressDue::Nothing;
}

std::uint64_t KnownFileCount(std::string_view listText) {
  std::uint64_t count = 0;
  for (const std::string& name : SplitListText(listText)) {
    // One pattern makes the whole count unknown, not just that name.
    if (name.find_first_of("*?") != std::string::npos) return 0;
    ++count;
  }
  return count;
}
