/*
 * Holds the blanker's rules with no window calls. It turns the stored setting into seconds and
 * keeps the countdown as a timeout plus a deadline in wrapping 32-bit milliseconds. It decides
 * whether blanking is refused, builds the text that is shown, and lays out the box from random
 * numbers drawn from a source the caller supplies. blanker.cpp feeds it clock readings, screen
 * metrics and std::rand.
 */
#include "shell/blanker/blankmodel.h"

#include <algorithm>

namespace {
constexpr int kLargestBlankingSeconds = 65535;

// A remainder by `room`, 0 when there is no room at all.
int Pick(const std::function<int()>& random, int room) {
  // Reading the value as unsigned keeps the remainder non-negative even when the source returns a
  // negative number.
  unsigned r = static_cast<unsigned>(random());
  return room > 0 ? static_cast<int>(r % static_cast<unsigned>(room)) : 0;
}

Rgb PickColour(const std::function<int()>& random) {
  Rgb c;
  c.red = static_cast<std::uint8_t>(random() & 0xFF);
  c.green = static_cast<std::uint8_t>(random() & 0xFF);
  c.blue = static_cast<std::uint8_t>(random() & 0xFF);
  return c;
}

std::int32_t SinceDeadline(const IdleCountdown& c, std::uint32_t now) {
  // Unsigned subtraction, read as signed. With a deadline of 0xFFFFF000 and now at 0x00000500, the
  // result is 5376, which is positive, so the deadline counts as reached even though now is
  // numerically smaller.
  return static_cast<std::int32_t>(now - c.idleDeadline);
}
}  // namespace

std::uint32_t BlankingSecondsFromSetting(int stored) {
  // Example: -1 gives 65535, and -25536 gives 40000.
  if (stored < 0) return static_cast<std::uint32_t>(stored) & 0xFFFFu;
  // Example: 70000 is capped to 65535.
  return static_cast<std::uint32_t>(std::min(stored, kLargestBlankingSeconds));
}

void RestartIdleCountdown(IdleCountdown& c, std::uint32_t timeout, std::uint32_t now) {
  c.idleTimeout = timeout;
  // The sum wraps modulo 2^32 the same way the clock does, which keeps SinceDeadline's difference
  // right.
  c.idleDeadline = now + timeout;
}

bool DeadlineReached(const IdleCountdown& c, std::uint32_t now) {
  return SinceDeadline(c, now) >= 0;
}

bool CountRepaintTick(std::uint8_t& repaintTicks) {
  // 255 plus 1 wraps to 0, and 0 is a multiple of 8, so the count 255 to 0 also reports a move.
  repaintTicks = static_cast<std::uint8_t>(repaintTicks + 1);
  return repaintTicks % 8 == 0;
}

BlankRefusal WhyNotBlank(int cursorCount, bool systemModalOpen, std::string_view activeClass,
                         const IdleCountdown& c, std::uint32_t now) {
  // Hiding takes a visible cursor from 0 to -1, so -2 or lower means it was hidden before this
  // call.
  if (cursorCount <= -2) return BlankRefusal::CursorHidden;
  if (systemModalOpen) return BlankRefusal::SystemModal;
  // A terminal session looks idle while a long job prints nothing, so it
  // gets four idle times instead of one.
  if (activeClass.substr(0, 3) == "TTY" && static_cast<std::int64_t>(SinceDeadline(c, now)) <
                                               3 * static_cast<std::int64_t>(c.idleTimeout))
    return BlankRefusal::TerminalGrace;
  return BlankRefusal::None;
}

std::string BlankerNameLine(std::string_view blankName) {
  if (blankName.empty()) return std::string();
  std::string line = " ";
  line += blankName;
  line += ' ';
  return line;
}

std::string BlankerText(std::string_view nameLine) {
  std::string text(nameLine);
  text += "\n\n";
  text += kBlankerProductLine;
  return text;
}

BlankerLayout LayoutBlanker(int screenWidth, int screenHeight, int textWidth, int lineHeight,
                            int iconWidth, int iconHeight, const std::function<int()>& random) {
  BlankerLayout l;
  // Keeps the width within 1 and the screen width, even when the screen width is 0 or negative.
  l.width = std::clamp(textWidth, 1, std::max(screenWidth, 1));
  // Four text lines plus the icon. Example: a line height of 16 and an icon height of 32 give 96.
  l.height = std::clamp(4 * lineHeight + iconHeight, 1, std::max(screenHeight, 1));
  // The room is what the screen leaves beyond the box. It is 0 when the box fills the screen, and
  // Pick then gives 0 without drawing a meaningful offset. The call order fixes which random
  // number lands where.
  l.top = Pick(random, screenHeight - l.height);
  l.left = Pick(random, screenWidth - l.width);
  for (BlankerPoint& p : l.corners) {
    p.x = l.left + Pick(random, l.width);
    p.y = l.top + Pick(random, l.height);
  }
  l.pen = PickColour(random);
  l.brush = PickColour(random);
  l.iconX = l.left + l.width / 2 - iconWidth / 2;
  // The icon's bottom sits half a line above the box's bottom. Example: top 100, height 96, line
  // height 16, icon height 32 gives 100 + 96 - 8 - 32 = 156.
  l.iconY = l.top + l.height - lineHeight / 2 - iconHeight;
  return l;
}
