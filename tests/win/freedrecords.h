// A record used after it was freed goes unnoticed on the normal heap: its
// bytes stay readable and writable until something else takes the block.
// While a FreedRecordFence lives, every allocation of one of the given sizes
// gets pages of its own that are made unreachable when it is freed, so the
// first read or write of a freed record faults at once and ends the test
// program with an access violation.
#pragma once
#include <cstddef>
#include <initializer_list>

class FreedRecordFence {
 public:
  explicit FreedRecordFence(std::initializer_list<std::size_t> sizes);
  ~FreedRecordFence();
  FreedRecordFence(const FreedRecordFence&) = delete;
  FreedRecordFence& operator=(const FreedRecordFence&) = delete;
  // How many allocations the fence has taken so far (none: the sizes
  // match no record that was made, and the fence proves nothing).
  static int Fenced();
};
