// The screen blanker's countdown, its rules for when the screen may go dark,
// and the layout of the box drawn on the dark screen. Model file: no window
// code; the blanker window (blanker.cpp) feeds it the clock and the screen.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/rgb.h"

// The `Blanking` setting as read from WIN.INI, in seconds. The options
// dialog writes up to 65535 as an unsigned number, so values above 32767
// are taken as they stand; a negative value is the 16-bit word it was
// before it went through a signed reading; anything larger is capped at
// the dialog's limit.
std::uint32_t BlankingSecondsFromSetting(int stored);

// Milliseconds of idle time, as a 32-bit number.
inline std::uint32_t BlankingMilliseconds(std::uint32_t seconds) { return seconds * 1000u; }

// The blanking time and the moment blanking is due (system-clock ms).
struct IdleCountdown {
  std::uint32_t idleTimeout = 0;
  std::uint32_t idleDeadline = 0;
};

void RestartIdleCountdown(IdleCountdown& c, std::uint32_t timeout, std::uint32_t now);

// Whether the clock has reached the deadline. The clock wraps after 49.7
// days, and a deadline taken just before the wrap must not count as
// reached at once, so the two are compared by their difference.
bool DeadlineReached(const IdleCountdown& c, std::uint32_t now);

// Counts one timer tick of the dark screen; true when the box is to move
// (every 8th tick, the counter wrapping at 256).
bool CountRepaintTick(std::uint8_t& repaintTicks);

// Why the screen may not go dark now, checked in this order.
enum class BlankRefusal {
  None,
  CursorHidden,   // the cursor was hidden already (display count -2 or lower)
  SystemModal,    // a system-modal window is open
  TerminalGrace,  // a "TTY" window is active and four idle times have not passed
};

// `cursorCount`: what hiding the cursor returned; `activeClass`: the class
// name of the active window (empty when there is none).
BlankRefusal WhyNotBlank(int cursorCount, bool systemModalOpen, std::string_view activeClass,
                         const IdleCountdown& c, std::uint32_t now);

// " name " when a name is set, else empty.
std::string BlankerNameLine(std::string_view blankName);
constexpr const char* kBlankerProductLine = " Mavlen ";
// The name line, an empty line and the product line.
std::string BlankerText(std::string_view nameLine);

struct BlankerPoint {
  int x = 0, y = 0;
};

// What one painting of the dark screen draws, in screen pixels.
struct BlankerLayout {
  int left = 0, top = 0, width = 0, height = 0;  // the box
  std::array<BlankerPoint, 9> corners{};         // the polygon, inside the box
  Rgb pen, brush;
  int iconX = 0, iconY = 0;
};

// Lays out the box for a text of width `textWidth` and line height
// `lineHeight` and an icon of `iconWidth` x `iconHeight`, drawing the random
// numbers from `random` (0-32767) in a fixed order: top, left, the nine
// corners (x then y), the pen's red, green, blue, then the brush's. The box
// never leaves the screen: one larger than the screen is cut to it and sits
// at its edge.
BlankerLayout LayoutBlanker(int screenWidth, int screenHeight, int textWidth, int lineHeight,
                            int iconWidth, int iconHeight, const std::function<int()>& random);
