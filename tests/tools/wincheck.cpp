// A small Windows helper for scripts (the run command and the e2e tests):
//   wincheck wait CLASS SECONDS        waits for a top-level window of a class
//   wincheck close CLASS               posts WM_CLOSE to it, as a user closing it
//   wincheck box PID|any SECONDS BUTTON [CAPTION]
//                                      waits for a box (with that caption, when
//                                      given), prints its caption and text,
//                                      presses the button
//   wincheck control CLASS ID SECONDS  waits for a shown window of a class and
//                                      prints the screen point at the centre
//                                      of its control ID ("X Y"), then the
//                                      texts of its controls, a line each
//   wincheck listbox CAPTION ID        prints the lines of list box ID of the
//                                      visible dialog with that caption
//   wincheck shortcut LNK TARGET ARGS DIR
//                                      makes a shortcut as an installer would;
//                                      "programs" at the start of LNK stands
//                                      for the user's Start Menu programs
#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/tools/boxes.h"

namespace {
struct AnyBox {
  HWND found = nullptr;
};

const char* g_caption = nullptr;

bool CaptionWanted(HWND w) {
  if (!g_caption) return true;
  char text[256] = {};
  GetWindowTextA(w, text, sizeof text);
  return std::strcmp(text, g_caption) == 0;
}

BOOL CALLBACK AnyBoxProc(HWND w, LPARAM lp) {
  char cls[16] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (IsWindowVisible(w) && std::strcmp(cls, "#32770") == 0 && CaptionWanted(w)) {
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
      if (box && !CaptionWanted(box)) box = nullptr;
    }
    if (!box) Sleep(50);
  }
  if (!box) return 1;
  BoxSeen seen = ReadBox(box);
  std::printf("caption: %s\ntext: %s\n", seen.caption.c_str(), seen.text.c_str());
  std::fflush(stdout);
  return PressButton(box, button) ? 0 : 3;
}
int ListBox(const char* caption, int id) {
  g_caption = caption;
  AnyBox a;
  EnumWindows(AnyBoxProc, reinterpret_cast<LPARAM>(&a));
  if (!a.found) return 1;
  HWND list = GetDlgItem(a.found, id);
  if (!list) return 1;
  LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  // Across processes the platform hands list texts over as wide texts only.
  for (LRESULT i = 0; i < n; ++i) {
    wchar_t wide[512] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= 512) continue;
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
    char line[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, line, sizeof line, nullptr, nullptr);
    std::printf("%s\n", line);
  }
  return 0;
}
int Shortcut(const char* lnk, const char* target, const char* args, const char* dir) {
  char path[MAX_PATH] = {};
  if (std::strncmp(lnk, "programs\\", 9) == 0) {
    SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
    std::strncat(path, lnk + 8, MAX_PATH - std::strlen(path) - 1);
  } else {
    std::strncpy(path, lnk, MAX_PATH - 1);
  }
  // Its folder, one level, as an installer makes it.
  char folder[MAX_PATH];
  std::strcpy(folder, path);
  if (char* sep = std::strrchr(folder, '\\')) *sep = '\0';
  CreateDirectoryA(folder, nullptr);
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  int status = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    link->SetPath(target);
    link->SetArguments(args);
    link->SetWorkingDirectory(dir);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t wide[MAX_PATH] = {};
      MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
      if (SUCCEEDED(file->Save(wide, TRUE))) status = 0;
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  if (status == 0) std::printf("%s\n", path);
  return status;
}

BOOL CALLBACK PrintText(HWND w, LPARAM) {
  char text[256] = {};
  GetWindowTextA(w, text, sizeof text);
  std::printf("%s\n", text);
  return TRUE;
}

int Control(const char* cls, int id, int seconds) {
  DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  HWND w = nullptr;
  while (!(w = FindWindowA(cls, nullptr)) || !IsWindowVisible(w)) {
    if (GetTickCount() >= end) return 1;
    Sleep(20);
  }
  RECT r{};
  HWND control = GetDlgItem(w, id);
  if (!control || !GetWindowRect(control, &r)) return 1;
  std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EnumChildWindows(w, PrintText, 0);
  std::fflush(stdout);
  return 0;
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
  if (argc >= 5 && std::strcmp(argv[1], "control") == 0)
    return Control(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (argc >= 4 && std::strcmp(argv[1], "listbox") == 0)
    return ListBox(argv[2], std::atoi(argv[3]));
  if (argc >= 5 && std::strcmp(argv[1], "box") == 0) {
    if (argc >= 6) g_caption = argv[5];
    return Box(argv[2], std::atoi(argv[3]), argv[4]);
  }
  if (argc >= 6 && std::strcmp(argv[1], "shortcut") == 0)
    return Shortcut(argv[2], argv[3], argv[4], argv[5]);
  std::fprintf(stderr,
               "usage: wincheck wait CLASS SECONDS | close CLASS | control CLASS ID SECONDS"
               " | box PID|any SECONDS BUTTON [CAPTION] | listbox CAPTION ID"
               " | shortcut LNK TARGET ARGS DIR\n");
  return 2;
}
