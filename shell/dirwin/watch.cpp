#include "shell/dirwin/watch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "common/inikeys.h"
#include "shell/core/settings.h"

namespace {

// A thread waits on its wake event and at most this many watches.
constexpr std::size_t kPerThread = MAXIMUM_WAIT_OBJECTS - 1;
// A directory being changed all the time is reported at most this often.
constexpr DWORD kPostGapMs = 50;

struct Watch {
  HWND window = nullptr;
  std::string path;
  WatchKind kind = WatchKind::Contents;
  HANDLE handle = nullptr;
  unsigned cookie = 0;
  std::string key;  // the path's short form in upper case, for ReleaseWatchesOn
};

// A thread's own view of one watch: what it has told the window.
struct Waiting {
  HANDLE handle = nullptr;
  HWND window = nullptr;
  unsigned cookie = 0;
  DWORD lastPost = 0;
  DWORD seenAt = 0;  // when the first change not yet posted was seen
  bool unposted = false;
  bool dead = false;  // the platform stopped reporting: not waited on
};

struct Thread {
  std::size_t index = 0;  // its watches are [index * kPerThread, +kPerThread)
  HANDLE wake = nullptr, taken = nullptr, handle = nullptr;
  // The generation of the list its share was last taken from.
  std::atomic<unsigned> seen{0};
};

std::mutex g_lock;
std::vector<Watch> g_watches;                  // under g_lock
unsigned g_generation = 0;                     // under g_lock: one more at each change
std::vector<std::unique_ptr<Thread>> g_threads;  // changed by the shell's thread only
unsigned g_nextCookie = 1;

void Post(Waiting& w, DWORD now) {
  PostMessageA(w.window, WM_DIRWATCHED, w.cookie, static_cast<LPARAM>(w.seenAt));
  w.lastPost = now;
  w.unposted = false;
}

// Tells every change not yet told whose gap has passed; the wait until the
// next one may be told (INFINITE when none is left).
DWORD Flush(std::vector<Waiting>& ws, bool all) {
  DWORD now = GetTickCount(), wait = INFINITE;
  for (Waiting& w : ws) {
    if (!w.unposted) continue;
    DWORD since = now - w.lastPost;
    if (all || since >= kPostGapMs)
      Post(w, now);
    else
      wait = std::min(wait, kPostGapMs - since);
  }
  return wait;
}

std::vector<Waiting> TakeShare(Thread& self) {
  const std::size_t index = self.index;
  std::vector<Waiting> ws;
  std::lock_guard<std::mutex> hold(g_lock);
  self.seen = g_generation;
  std::size_t first = index * kPerThread;
  for (std::size_t i = first; i < g_watches.size() && i < first + kPerThread; ++i)
    ws.push_back(Waiting{g_watches[i].handle, g_watches[i].window, g_watches[i].cookie});
  return ws;
}

DWORD WINAPI WatcherThread(void* param) {
  Thread& self = *static_cast<Thread*>(param);
  std::vector<Waiting> ws = TakeShare(self);
  SetEvent(self.taken);
  DWORD wait = INFINITE;
  for (;;) {
    std::vector<HANDLE> handles{self.wake};
    std::vector<std::size_t> of;
    for (std::size_t i = 0; i < ws.size(); ++i) {
      if (ws[i].dead) continue;
      handles.push_back(ws[i].handle);
      of.push_back(i);
    }
    DWORD r = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                                     wait);
    if (r == WAIT_OBJECT_0) {
      // The set changed: what was seen is told before the handles go.
      Flush(ws, true);
      ws = TakeShare(self);
      SetEvent(self.taken);
      wait = INFINITE;
      continue;
    }
    if (r > WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + handles.size()) {
      Waiting& w = ws[of[r - WAIT_OBJECT_0 - 1]];
      if (!FindNextChangeNotification(w.handle)) w.dead = true;
      if (!w.unposted) w.seenAt = GetTickCount();
      w.unposted = true;
    } else if (r != WAIT_TIMEOUT) {
      // A handle went bad under the wait: nothing more is waited on until
      // the set changes.
      for (Waiting& w : ws) w.dead = true;
    }
    wait = Flush(ws, false);
  }
}

Thread* StartThread(std::size_t index) {
  auto t = std::make_unique<Thread>();
  t->index = index;
  t->wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  t->taken = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!t->wake || !t->taken) return nullptr;
  t->handle = CreateThread(nullptr, 64 * 1024, WatcherThread, t.get(), 0, nullptr);
  if (!t->handle) return nullptr;
  WaitForSingleObject(t->taken, INFINITE);
  g_threads.push_back(std::move(t));
  return g_threads.back().get();
}

// After the list changed: every thread takes its share again before the
// handles that left it are closed, since a handle must not close under a
// wait.
void Resettle(const std::vector<HANDLE>& closing) {
  std::size_t needed;
  unsigned generation;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    generation = ++g_generation;
    needed = (g_watches.size() + kPerThread - 1) / kPerThread;
  }
  for (auto& t : g_threads) SetEvent(t->wake);
  // New watches need no wait: a thread takes them when it wakes, and a
  // change before that still signals their handles. A handle that leaves
  // is closed once no thread waits on it.
  if (!closing.empty())
    for (auto& t : g_threads)
      for (int tries = 0; tries < 50 && t->seen != generation; ++tries)
        WaitForSingleObject(t->taken, 100);
  // A new thread takes its share as it starts.
  while (g_threads.size() < needed)
    if (!StartThread(g_threads.size())) break;
  for (HANDLE h : closing) FindCloseChangeNotification(h);
}

bool Watchable(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;  // no UNC path
  std::string root = path.substr(0, 2) + "\\";
  switch (GetDriveTypeA(root.c_str())) {
    case DRIVE_REMOTE:
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM:
    case DRIVE_NO_ROOT_DIR: return false;
    default: return true;
  }
}

HANDLE OpenWatch(const std::string& path, WatchKind kind) {
  DWORD filter = FILE_NOTIFY_CHANGE_DIR_NAME;
  if (kind == WatchKind::Contents)
    filter |= FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
              FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;
  std::string dir = path;
  if (dir.size() == 2) dir += '\\';
  HANDLE h = FindFirstChangeNotificationA(dir.c_str(), FALSE, filter);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

std::string KeyOf(const std::string& path) {
  char shortPath[MAX_PATH] = {};
  DWORD n = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
  std::string key = n > 0 && n < sizeof shortPath ? shortPath : path;
  if (!key.empty()) CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
  while (key.size() > 3 && key.back() == '\\') key.pop_back();
  return key;
}

bool SamePath(const std::string& a, const std::string& b) {
  return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

}  // namespace

bool WatchDirsOn() { return ReadSettingInt(ini::kWatchDirs, 1) != 0; }

std::vector<unsigned> WatchDirectories(HWND window, const std::vector<std::string>& paths,
                                       WatchKind kind) {
  std::vector<unsigned> cookies(paths.size(), 0);
  const bool on = !paths.empty() && WatchDirsOn();
  std::vector<HANDLE> closing;
  std::vector<Watch> kept;
  bool changed = false;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    auto mine = std::stable_partition(g_watches.begin(), g_watches.end(),
                                      [&](const Watch& w) { return w.window != window; });
    for (auto it = mine; it != g_watches.end(); ++it) {
      bool wanted = on && it->kind == kind &&
                    std::any_of(paths.begin(), paths.end(),
                                [&](const std::string& p) { return SamePath(p, it->path); });
      if (wanted) {
        kept.push_back(*it);
      } else {
        closing.push_back(it->handle);
        changed = true;
      }
    }
    g_watches.erase(mine, g_watches.end());
  }
  std::vector<Watch> added;
  for (std::size_t i = 0; on && i < paths.size(); ++i) {
    auto old = std::find_if(kept.begin(), kept.end(),
                            [&](const Watch& w) { return SamePath(w.path, paths[i]); });
    if (old != kept.end()) {
      cookies[i] = old->cookie;
      continue;
    }
    if (!Watchable(paths[i])) continue;
    HANDLE h = OpenWatch(paths[i], kind);
    if (!h) continue;
    Watch w{window, paths[i], kind, h, g_nextCookie++, KeyOf(paths[i])};
    if (g_nextCookie == 0) g_nextCookie = 1;
    cookies[i] = w.cookie;
    added.push_back(w);
    kept.push_back(w);
    changed = true;
  }
  {
    std::lock_guard<std::mutex> hold(g_lock);
    for (const Watch& w : kept) g_watches.push_back(w);
  }
  if (changed || !closing.empty()) Resettle(closing);
  return cookies;
}

unsigned WatchDirectory(HWND window, const std::string& path, WatchKind kind) {
  if (path.empty()) {
    UnwatchWindow(window);
    return 0;
  }
  return WatchDirectories(window, {path}, kind)[0];
}

void UnwatchWindow(HWND window) { WatchDirectories(window, {}, WatchKind::Contents); }

int WatchedDirectoryCount() {
  std::lock_guard<std::mutex> hold(g_lock);
  return static_cast<int>(g_watches.size());
}

void ReleaseWatchesOn(const std::string& directory) {
  const std::string key = KeyOf(directory);
  std::vector<HANDLE> closing;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    auto gone = std::stable_partition(g_watches.begin(), g_watches.end(), [&](const Watch& w) {
      return !(w.key == key || (w.key.size() > key.size() && w.key.compare(0, key.size(), key) == 0 &&
                                w.key[key.size()] == '\\'));
    });
    for (auto it = gone; it != g_watches.end(); ++it) closing.push_back(it->handle);
    g_watches.erase(gone, g_watches.end());
  }
  if (!closing.empty()) Resettle(closing);
}
