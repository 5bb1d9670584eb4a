// Process-wide state of the shell: one instance of each, owned by the main
// window's thread (the shell is single-threaded).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// A label font: the handle, the created font's text height, its colour code.
struct TextFont {
  HFONT font = nullptr;
  int height = 0;
  int color = 0;
};

// Bits of the shell state word.
enum ShellStateBit : std::uint16_t {
  kModified = 1u << 0,       // tools changed since the tool file was written
  kPickingWindow = 1u << 1,  // the Size tool waits for a window click
  kBlankingHeld = 1u << 2,   // the blanker must not start
  kKeepOldTools = 1u << 3,   // never write the tool file this session
  kLowMemoryReported = 1u << 5,
  kClosing = 1u << 6,  // the main window closes: the tools end with the process
};

// Bits of the `Flags` setting.
enum SettingsBit : unsigned {
  kTrashManagementOff = 1u << 0,
  kRemoveWithoutAsking = 1u << 1,
};

struct ShellState {
  HINSTANCE instance = nullptr;
  HWND mainWindow = nullptr;
  bool shellMode = false;
  int charWidth = 0;
  int lineHeight = 0;
  TextFont nameFont;
  TextFont dirFont;
  std::uint16_t state = 0;  // ShellStateBit
  unsigned settings = 0;    // the `Flags` setting
  int toolSize = 32;
  int toolExtraSize = 0;
};

extern ShellState g_shell;

inline bool StateIs(std::uint16_t bit) { return (g_shell.state & bit) != 0; }
inline void SetState(std::uint16_t bit) {
  g_shell.state = static_cast<std::uint16_t>(g_shell.state | bit);
}
inline void ClearState(std::uint16_t bit) {
  g_shell.state = static_cast<std::uint16_t>(g_shell.state & ~bit);
}

// The application name: window class, title, WIN.INI section, caption.
constexpr const char* kAppName = "Mavlen";
constexpr const char* kVersionText = "1.4a";
