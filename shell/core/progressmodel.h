// The model of the progress window that long work shows: when it comes up,
// when the shell takes a turn, how its counts read, and how many files a
// list text names. Model file: the clock is handed in as milliseconds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Work shorter than this shows no window at all.
constexpr std::uint64_t kProgressDelayMs = 500;
// Once the window is up, how often the work lets the shell's messages run.
constexpr std::uint64_t kProgressTurnMs = 40;

// A count as the window and the reports print it: 4000 is "4,000".
std::string GroupDigits(std::uint64_t n);

// The state of one piece of work, step by step.
struct ProgressTally {
  std::uint64_t start = 0;     // when the work began
  std::uint64_t lastTurn = 0;  // when the shell last took a turn
  std::uint64_t done = 0;      // items begun (each one finished before the next)
  std::uint64_t total = 0;     // 0: not known in advance
  bool shown = false;
  bool cancelled = false;
};

// What a step at `now` calls for: nothing, bringing the window up, or a
// turn (the window's texts and the shell's messages).
enum class ProgressDue { Nothing, Show, Turn };
ProgressDue DueAt(const ProgressTally& tally, std::uint64_t now);

// How many files a list text of the file commands names, when that is
// known before they are found: every name plain, none a pattern. 0 when a
// name holds "*" or "?".
std::uint64_t KnownFileCount(std::string_view listText);
