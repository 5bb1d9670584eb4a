// A drive letter of its own for a test directory, so that a tree window has
// a small drive to show: a link in the prefix's dosdevices folder, the way
// Wine keeps its drives. Removed at the end.
#pragma once
#include <windows.h>

#include <string>

namespace privatedrive {

// Starts a Unix program of the host (Wine starts it natively). Wine gives
// no process to wait on: the caller waits for what the program does.
// Nor does it fill in the thread handle, which then holds whatever was on
// its stack: closing it closed some other handle of this process (once,
// the key the platform reads the screen's size from, and every window made
// after that was 112 x 27). So only a process that came with a handle has
// handles to close.
inline void RunHost(const std::string& program, const std::string& commandLine) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = commandLine;
  if (!CreateProcessA(program.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi) ||
      !pi.hProcess)
    return;
  WaitForSingleObject(pi.hProcess, 2000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

inline std::string UnixName(const std::string& windowsPath) {
  using ToUnix = char*(CDECL*)(const WCHAR*);
  auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return {};
  std::wstring w(windowsPath.begin(), windowsPath.end());
  char* u = toUnix(w.c_str());
  if (!u) return {};
  std::string s = u;
  HeapFree(GetProcessHeap(), 0, u);
  return s;
}

}  // namespace privatedrive

class PrivateDrive {
 public:
  explicit PrivateDrive(const std::string& directory) {
    std::string cDrive = privatedrive::UnixName("C:\\");  // .../dosdevices/c:/
    std::string target = privatedrive::UnixName(directory);
    if (cDrive.size() < 4 || target.empty()) return;
    std::string dosdevices = cDrive.substr(0, cDrive.rfind("c:"));
    DWORD present = GetLogicalDrives();
    for (char l = 'M'; l <= 'Y'; ++l) {
      std::string root = std::string(1, l) + ":\\";
      if ((present & (1u << (l - 'A'))) ||
          GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES)
        continue;
      link_ = dosdevices + static_cast<char>(l - 'A' + 'a') + ":";
      privatedrive::RunHost("Z:\\bin\\ln", "ln -s " + target + " " + link_);
      for (int i = 0; i < 50 && GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(100);
      if (GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES) letter_ = l;
      return;
    }
  }
  ~PrivateDrive() {
    if (link_.empty()) return;
    privatedrive::RunHost("Z:\\bin\\rm", "rm -f " + link_);
    if (!letter_) return;
    // Gone before the next test looks for a free letter.
    std::string root = this->root();
    for (int i = 0; i < 50 && GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
      Sleep(100);
  }
  PrivateDrive(const PrivateDrive&) = delete;
  PrivateDrive& operator=(const PrivateDrive&) = delete;
  char letter() const { return letter_; }
  int drive() const { return letter_ - 'A' + 1; }  // 1 = A:
  std::string root() const { return std::string(1, letter_) + ":\\"; }

 private:
  std::string link_;
  char letter_ = 0;
};
