/*
 * Replaces the global operator new and delete so that allocations of up to four watched sizes come
 * from one reserved 64 MB region, each as a run of pages of its own, handed out by a counter that
 * only grows. FreedRecordFence's constructor reserves the region on first use and sets the sizes,
 * and its destructor clears them. Freeing a block of the region makes its pages inaccessible
 * instead of returning them, while all other blocks go to malloc and free. Fenced() reports a
 * count kept across the whole process.
 */
#include "tests/win/freedrecords.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kRegionPages = 16384;  // 64 MB of address space, reserved once
constexpr int kMaxSizes = 4;

std::atomic<std::size_t> g_sizes[kMaxSizes];
std::atomic<std::size_t> g_nextPage{0};
std::atomic<int> g_fenced{0};
char* g_region = nullptr;
// Indexed by an allocation's first page; written when the pages are handed out and read again when
// they are locked.
std::size_t g_pagesOf[kRegionPages];  // pages of the allocation starting at a page

// A cleared slot holds 0, and a request of size 0 never counts as fenced, so cleared slots match
// nothing.
bool Fenced(std::size_t size) {
  for (auto& s : g_sizes)
    if (size != 0 && s.load() == size) return true;
  return false;
}

void* FencedAlloc(std::size_t size) {
  if (!g_region) return nullptr;
  // Rounded up to whole pages, so 100 bytes take 1 page and 4097 bytes take 2; the record always
  // starts at the start of its first page.
  std::size_t pages = (size + kPage - 1) / kPage;
  // Page numbers only grow, so no page is handed out twice; once the region is used up, every
  // later request gets nullptr here and falls back to malloc.
  std::size_t first = g_nextPage.fetch_add(pages);
  if (first + pages > kRegionPages) return nullptr;
  char* p = g_region + first * kPage;
  // Commits only pages inside the reserved region; if that fails, the request also falls back to
  // malloc.
  if (!VirtualAlloc(p, pages * kPage, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
  g_pagesOf[first] = pages;
  ++g_fenced;
  return p;
}

bool InRegion(void* p) {
  char* c = static_cast<char*>(p);
  return g_region && c >= g_region && c < g_region + kRegionPages * kPage;
}

void* Allocate(std::size_t size) {
  if (Fenced(size))
    if (void* p = FencedAlloc(size)) return p;
  // A zero request asks malloc for one byte, so new still returns a pointer of its own for it.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void Release(void* p) {
  if (!p) return;
  // Decided by address, not by size, so a record fenced under an earlier fence is still locked
  // when it is freed after that fence's destructor ran.
  if (!InRegion(p)) {
    std::free(p);
    return;
  }
  // Never handed out again, and never readable again.
  std::size_t first = static_cast<std::size_t>(static_cast<char*>(p) - g_region) / kPage;
  DWORD old = 0;
  // The pages stay committed and reserved and only their protection changes, so that address space
  // stays used for the rest of the process.
  VirtualProtect(p, g_pagesOf[first] * kPage, PAGE_NOACCESS, &old);
}

}  // namespace

FreedRecordFence::FreedRecordFence(std::initializer_list<std::size_t> sizes) {
  // Reserved once for the process; later fences reuse it and go on from the same next page.
  if (!g_region)
    g_region =
        static_cast<char*>(VirtualAlloc(nullptr, kRegionPages * kPage, MEM_RESERVE, PAGE_NOACCESS));
  int i = 0;
  // Sizes after the fourth are ignored.
  for (std::size_t s : sizes)
    if (i < kMaxSizes) g_sizes[i++] = s;
}

FreedRecordFence::~FreedRecordFence() {
  // Stops further fencing; the count and the pages already handed out stay as they are.
  for (auto& s : g_sizes) s = 0;
}

int FreedRecordFence::Fenced() { return g_fenced.load(); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn the bad_alloc of Allocate into nullptr.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// Sized and nothrow deletes take the same path, since Release looks up the page count itself.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
