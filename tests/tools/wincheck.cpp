// A small Windows helper for scripts (the run command and the e2e tests):
//   wincheck wait CLASS SECONDS        waits for a top-level window of a class
//   wincheck close CLASS               posts WM_CLOSE to it, as a user closing it
//   wincheck box PID|any SECONDS BUTTON
//                                      waits for a box, prints its caption and
//                                      text, presses the button
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/tools/boxes.h"

namespace {
struct AnyBox {
  HWND found = nullptr;
};

BOOL CALLBACK AnyBoxProc(HWND w, LPARAM lp) {
  char cls[16] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (IsWindowVisible(w) && std::strcmp(cls, "#32770") == 0) {
    reinterpret_cast<AnyBox*>(lp)->found = w;
    return FALSE;
  }
  return TRUE;
}

int Box(const char* who, int seconds, const char* button) {
  DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  HWND box = nullptr;
  while (!box && GetTickCount() < end) {
    if (std::strcmp(who, "any") == 0) {
      AnyBox a;
      EnumWindows(AnyBoxProc, reinterpret_cast<LPARAM>(&a));
      box = a.found;
    } else {
      box = FindBoxOfProcess(static_cast<DWORD>(std::strtoul(who, nullptr, 10)));
    }
    if (!box) Sleep(50);
  }
  if (!box) return 1;
  BoxSeen seen = ReadBox(box);
  std::printf("caption: %s\ntext: %s\n", seen.caption.c_str(), seen.text.c_str());
  std::fflush(stdout);
  return PressButton(box, button) ? 0 : 3;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "wait") == 0) {
    DWORD end = GetTickCount() + static_cast<DWORD>(std::atoi(argv[3])) * 1000;
    for (;;) {
      if (FindWindowA(argv[2], nullptr)) return 0;
      if (GetTickCount() >= end) return 1;
      Sleep(50);
    }
  }
  if (argc >= 3 && std::strcmp(argv[1], "close") == 0) {
    HWND w = FindWindowA(argv[2], nullptr);
    return w && PostMessageA(w, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (argc >= 5 && std::strcmp(argv[1], "box") == 0) return Box(argv[2], std::atoi(argv[3]), argv[4]);
  std::fprintf(stderr, "usage: wincheck wait CLASS SECONDS | close CLASS | box PID|any SECONDS BUTTON\n");
  return 2;
}
