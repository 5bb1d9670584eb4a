/*
 * Reads Start Menu shortcut files through the system's shell link object and gives each path in
 * the ANSI forms the rest of the shell opens. FindStartMenuFolders walks a root depth first with
 * FindFolders, which reads each folder with ReadFolder, which reads each ".lnk" with ReadShortcut.
 * A folder is kept only when GroupOfFolder makes at least one tool from it. Wide, Ansi,
 * OpenablePath and ShortPath do the conversions: a path the code page cannot hold falls back to
 * its short form. Each public entry holds a ComScope for as long as it reads.
 */
#include "shell/import/shortcuts.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <optional>


namespace {

// COM for as long as the shortcuts are read. A thread that already has it
// in another mode can still use the shortcut object, and is left as it was.
class ComScope {
 public:
  // S_FALSE also counts as success and must be balanced too, so owned_ is true then. A thread in
  // another mode fails here and is not uninitialized.
  ComScope() : owned_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (owned_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool owned_;
};

// Holds one interface reference and releases it once on destruction. out() hands the slot to
// creation or QueryInterface, and copying is deleted so no second release can happen.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* get() const { return p_; }
  T** out() { return &p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

std::wstring Wide(const std::string& ansi) {
  // A zero length would make the conversion call fail, so empty text is answered here.
  if (ansi.empty()) return std::wstring();
  // Two calls: the first only measures the wide length, the second fills a string of exactly that
  // size.
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &w[0], n);
  return w;
}

// The ANSI bytes of a text; nothing when the code page cannot hold it.
std::optional<std::string> Ansi(const std::wstring& wide) {
  // Empty text is representable, so it returns an empty string rather than nothing; the conversion
  // call would return 0 and read as a failure.
  if (wide.empty()) return std::string();
  BOOL lost = FALSE;
  // WC_NO_BEST_FIT_CHARS together with `lost` turns any character without an exact code page form
  // into nothing, rather than a look-alike that could name another file.
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
  if (n <= 0 || lost) return std::nullopt;
  std::string a(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      &a[0], n, nullptr, nullptr);
  return a;
}

std::wstring ShortForm(const std::wstring& path) {
  // The measuring call counts the terminator and the filling call does not, so the resize drops
  // it. It is empty when the call fails.
  DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n == 0) return std::wstring();
  std::wstring s(n, L'\0');
  n = GetShortPathNameW(path.c_str(), &s[0], n);
  s.resize(n);
  return s;
}

// A path as the ANSI functions open it: itself where the code page holds
// it, else its short form; empty when neither can be had.
std::string OpenablePath(const std::wstring& path) {
  if (std::optional<std::string> a = Ansi(path)) return *a;
  return Ansi(ShortForm(path)).value_or(std::string());
}

// Its short form, when that differs and the code page holds it.
std::string ShortPath(const std::wstring& path) {
  std::wstring s = ShortForm(path);
  // A short form equal to the long one adds nothing, so it stays empty and Fitted uses the long
  // form.
  if (s.empty() || s == path) return std::string();
  return Ansi(s).value_or(std::string());
}

std::wstring Joined(const std::wstring& folder, const wchar_t* name) {
  return folder + L"\\" + name;
}

// Gives nothing when the link object cannot be made or the file cannot be loaded. A field the code
// page cannot hold is left empty.
std::optional<Shortcut> ReadShortcut(const std::wstring& path, const wchar_t* fileName) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(link.out()))))
    return std::nullopt;
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out()))) ||
      FAILED(file->Load(path.c_str(), STGM_READ)))
    return std::nullopt;
  wchar_t buffer[INFOTIPSIZE] = {};
  Shortcut s;
  s.fileName = Ansi(fileName).value_or(OpenablePath(fileName));
  // SLGP_RAWPATH leaves environment variables unexpanded, so they are expanded here; when
  // expansion fails, the raw text is kept. A shortcut to no file leaves target empty.
  if (SUCCEEDED(link->GetPath(buffer, INFOTIPSIZE, nullptr, SLGP_RAWPATH)) && buffer[0]) {
    wchar_t expanded[MAX_PATH * 2] = {};
    std::wstring target = buffer;
    if (ExpandEnvironmentStringsW(buffer, expanded, MAX_PATH * 2) > 0) target = expanded;
    s.target = OpenablePath(target);
    s.shortTarget = ShortPath(target);
  }
  // Reset so that a call that succeeds without writing reads as empty instead of the previous
  // field.
  buffer[0] = L'\0';
  if (SUCCEEDED(link->GetArguments(buffer, INFOTIPSIZE)))
    s.arguments = Ansi(buffer).value_or(std::string());
  buffer[0] = L'\0';
  if (SUCCEEDED(link->GetWorkingDirectory(buffer, INFOTIPSIZE)) && buffer[0]) {
    s.directory = OpenablePath(buffer);
    s.shortDirectory = ShortPath(buffer);
  }
  return s;
}

StartMenuFolder ReadFolder(const std::wstring& folder) {
  StartMenuFolder f;
  f.path = OpenablePath(folder);
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
  // A folder that cannot be listed is still returned, with its path and no shortcuts.
  if (h == INVALID_HANDLE_VALUE) return f;
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::optional<std::string> name = Ansi(fd.cFileName);
    if (!IsShortcutName(name.value_or(OpenablePath(fd.cFileName)))) continue;
    if (std::optional<Shortcut> s = ReadShortcut(Joined(folder, fd.cFileName), fd.cFileName))
      f.shortcuts.push_back(std::move(*s));
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return f;
}

void FindFolders(const std::wstring& folder, std::vector<StartMenuFolder>& out, int depth) {
  StartMenuFolder here = ReadFolder(folder);
  // Kept only with an openable path and at least one shortcut naming a target. The walk goes on
  // into subfolders either way.
  if (!here.path.empty() && !GroupOfFolder(here).items.empty()) out.push_back(std::move(here));
  // A link back to an ancestor cannot take the walk further than this.
  if (depth >= 32) return;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    // Names beginning with '.' are skipped, which covers "." and "..".
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || fd.cFileName[0] == L'.') continue;
    // Junctions and symbolic links are not followed.
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    FindFolders(Joined(folder, fd.cFileName), out, depth + 1);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
}

}  // namespace

std::vector<std::string> StartMenuRoots() {
  std::vector<std::string> roots;
  // The user's folder first, then everyone's. A failed lookup or a path with no ANSI form is left
  // out.
  for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) || !path[0])
      continue;
    std::string root = OpenablePath(path);
    if (!root.empty()) roots.push_back(root);
  }
  return roots;
}

std::vector<StartMenuFolder> FindStartMenuFolders(const std::string& root) {
  ComScope com;
  std::vector<StartMenuFolder> folders;
  FindFolders(Wide(root), folders, 0);
  return folders;
}

StartMenuFolder ReadShortcutFolder(const std::string& folder) {
  ComScope com;
  return ReadFolder(Wide(folder));
}
