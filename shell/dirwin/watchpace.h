// When a window that follows its directory reads it again: a change alone
// is shown a quarter second after it came, once nothing else followed; a
// burst of changes (a copy of thousands of files) is read at growing
// intervals while it lasts and once more when it ends, so that it costs a
// few reads however long it runs. Model file: times are milliseconds of
// any clock that only goes forward.
#pragma once
#include <cstdint>

// A pause this long ends a burst.
constexpr std::int64_t kWatchQuietMs = 250;
// During a burst the first read comes this long after its first change;
// each read in the same burst doubles the wait for the next, up to
// kWatchLongestGapMs.
constexpr std::int64_t kWatchFirstGapMs = 700;
constexpr std::int64_t kWatchLongestGapMs = 16000;

struct WatchPace {
  std::int64_t pendingSince = -1;  // the first change not yet read; -1: none
  std::int64_t lastChange = -1;
  std::int64_t gap = kWatchFirstGapMs;
};

// A change came at `now`: the milliseconds until the window should ask
// PaceTimer again.
std::int64_t PaceChange(WatchPace& pace, std::int64_t now);
// The window's timer at `now`: 0 read now; -1 nothing to read (the timer
// may stop); otherwise the milliseconds until it asks again.
std::int64_t PaceTimer(WatchPace& pace, std::int64_t now);
// The window read its directory for another reason: changes seen before
// `now` are in what it read.
void PaceReadElsewhere(WatchPace& pace);
