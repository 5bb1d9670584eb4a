#include "common/widename.h"

namespace {

std::wstring ToWide(UINT codePage, std::string_view s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::string FromWide(UINT codePage, DWORD flags, std::wstring_view w, BOOL* lossy) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), nullptr, 0,
                              nullptr, lossy);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), out.data(), n,
                        nullptr, lossy);
  return out;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }
std::wstring WideFromAnsi(std::string_view ansi) { return ToWide(CP_ACP, ansi); }
std::string Utf8FromWide(std::wstring_view wide) { return FromWide(CP_UTF8, 0, wide, nullptr); }
std::string Utf8FromAnsi(std::string_view ansi) { return Utf8FromWide(WideFromAnsi(ansi)); }

bool AnsiFromWide(std::wstring_view wide, std::string& ansi) {
  // Most names are ASCII, which every ANSI code page holds as it is; a
  // listing converts each of its names, so these go without a call.
  ansi.resize(wide.size());
  std::size_t i = 0;
  for (; i < wide.size() && wide[i] < 0x80; ++i) ansi[i] = static_cast<char>(wide[i]);
  if (i == wide.size()) return true;
  // A best fit ("e" for "ě") would name another file.
  BOOL lossy = FALSE;
  ansi = FromWide(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, &lossy);
  // Some code pages turn a character into one that turns back into another.
  if (!lossy && WideFromAnsi(ansi) == wide) return true;
  ansi.clear();
  return false;
}

std::string AnsiLossyFromWide(std::wstring_view wide) { return FromWide(CP_ACP, 0, wide, nullptr); }

int CompareUtf8(const char* a, const char* b) {
  return lstrcmpW(WideFromUtf8(a).c_str(), WideFromUtf8(b).c_str());
}
