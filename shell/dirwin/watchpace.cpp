/*
 * Paces the re-reads of a watched directory. PaceChange records each change and opens a pending
 * read, and PaceTimer decides whether that read is due. A read forced by the gap doubles the gap,
 * while a pause in the changes resets it.
 */
#include "shell/dirwin/watchpace.h"

#include <algorithm>

namespace {

std::int64_t UntilNext(const WatchPace& p, std::int64_t now) {
  // The next check is the earlier of two times: when a pause would end the burst, and when the gap
  // makes the read due. The result is never less than 1 ms.
  std::int64_t at = std::min(p.lastChange + kWatchQuietMs, p.pendingSince + p.gap);
  return std::max<std::int64_t>(at - now, 1);
}

}  // namespace

std::int64_t PaceChange(WatchPace& p, std::int64_t now) {
  // A change after a pause starts a new burst, which reads early again.
  const bool afterPause = p.lastChange < 0 || now - p.lastChange >= kWatchQuietMs;
  if (p.pendingSince < 0) {
    if (afterPause) p.gap = kWatchFirstGapMs;
    p.pendingSince = now;
  }
  p.lastChange = now;
  return UntilNext(p, now);
}

std::int64_t PaceTimer(WatchPace& p, std::int64_t now) {
  if (p.pendingSince < 0) return -1;
  if (now - p.lastChange >= kWatchQuietMs) {
    p.pendingSince = -1;
    return 0;
  }
  if (now - p.pendingSince >= p.gap) {
    p.pendingSince = -1;
    p.gap = std::min(p.gap * 2, kWatchLongestGapMs);
    return 0;
  }
  return UntilNext(p, now);
}

void PaceReadElsewhere(WatchPace& p) { p.pendingSince = -1; }
