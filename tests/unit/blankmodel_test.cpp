// The blanker's countdown, its refusals and the box on the dark screen.
#include "shell/blanker/blankmodel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The expected values show the reading. Values from 0 to 65535 pass through. A negative is taken
// as its 16-bit pattern: -25536 + 65536 = 40000, and -1 gives 65535. Anything above 65535 is held
// at 65535, not wrapped, so 70000 gives 65535 rather than 4464.
TEST(BlankingSetting, StoredSecondsReadAsTheDialogWroteThem) {
  struct Case {
    int stored;
    std::uint32_t seconds;
  } cases[] = {
      {0, 0},         {300, 300},     {32767, 32767},
      {40000, 40000}, {65535, 65535}, {-25536, 40000},  // 40000 after a signed 16-bit reading
      {-1, 65535},    {70000, 65535}, {2147483647, 65535},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlankingSecondsFromSetting(c.stored), c.seconds) << c.stored;
  // The longest setting, 65535 s, is 65535000 ms, still inside 32 bits.
  EXPECT_EQ(BlankingMilliseconds(65535), 65535000u);
}

TEST(IdleCountdown, DueAtTheDeadlineAndNotBefore) {
  IdleCountdown c;
  // The deadline is the restart time plus the timeout: 1000 + 60000 = 61000.
  RestartIdleCountdown(c, 60000, 1000);
  EXPECT_EQ(c.idleTimeout, 60000u);
  EXPECT_EQ(c.idleDeadline, 61000u);
  EXPECT_FALSE(DeadlineReached(c, 60999));
  EXPECT_TRUE(DeadlineReached(c, 61000));
  EXPECT_TRUE(DeadlineReached(c, 200000));
}

TEST(IdleCountdown, ClockWrapDoesNotBlankAtOnce) {
  IdleCountdown c;
  // now is 4294966295, so now + 60000 wraps to a deadline of 58999.
  const std::uint32_t now = 0xFFFFFFFFu - 1000;  // 49.7 days after boot
  RestartIdleCountdown(c, 60000, now);
  EXPECT_LT(c.idleDeadline, now);  // the deadline wrapped
  // Numerically now is already past the deadline, yet it is not due: the expectations need the
  // countdown reckoned from the restart, not the raw numbers compared.
  EXPECT_FALSE(DeadlineReached(c, now));
  // now + 2000 wraps to 999, below the deadline 58999, and is still not due.
  EXPECT_FALSE(DeadlineReached(c, now + 2000));  // past the wrap, still early
  EXPECT_TRUE(DeadlineReached(c, now + 60000));
}

TEST(RepaintTicks, EveryEighthTickAcrossTheWrap) {
  std::uint8_t ticks = 0;
  std::vector<int> moves;
  // ticks is 8 bits wide and wraps at 256, so 520 calls cross the wrap twice; a repaint is due on
  // calls 8, 16, ..., 520, which makes 65.
  for (int i = 1; i <= 520; ++i)
    if (CountRepaintTick(ticks)) moves.push_back(i);
  ASSERT_EQ(moves.size(), 65u);
  for (size_t k = 0; k < moves.size(); ++k) EXPECT_EQ(moves[k], static_cast<int>(8 * (k + 1)));
}

TEST(WhyNotBlank, RulesInOrder) {
  IdleCountdown c;
  RestartIdleCountdown(c, 60000, 0);  // deadline at 60 s
  struct Case {
    int cursor;
    bool modal;
    const char* active;
    std::uint32_t now;
    // The cases show the order. A cursor count below -1 refuses first, even with a system-modal
    // window. A system-modal window refuses next. Last comes an active name of exactly "TTY", case
    // and all, which is refused until four idle times after the restart (240000 ms), even when
    // asked before the deadline.
    BlankRefusal want;
  } cases[] = {
      {-1, false, "Mavlen", 60000, BlankRefusal::None},
      {-1, false, "", 60000, BlankRefusal::None},
      {-2, false, "Mavlen", 60000, BlankRefusal::CursorHidden},
      {-5, true, "TTY", 60000, BlankRefusal::CursorHidden},
      {-1, true, "TTY", 60000, BlankRefusal::SystemModal},
      // A "TTY" window: four idle times from the restart (240 s).
      {-1, false, "TTY", 60000, BlankRefusal::TerminalGrace},
      {-1, false, "TTY", 239999, BlankRefusal::TerminalGrace},
      {-1, false, "TTY", 240000, BlankRefusal::None},
      {-1, false, "TTY", 10000, BlankRefusal::TerminalGrace},  // Blank Now, early
      {-1, false, "TT", 60000, BlankRefusal::None},
      {-1, false, "tty", 60000, BlankRefusal::None},
  };
  for (const Case& k : cases)
    EXPECT_EQ(WhyNotBlank(k.cursor, k.modal, k.active, c, k.now), k.want)
        << k.cursor << " " << k.modal << " '" << k.active << "' " << k.now;
}

TEST(WhyNotBlank, TerminalGraceAcrossTheClockWrap) {
  IdleCountdown c;
  // Starting at 0xFFFFFF00, both the deadline and the grace end wrap. The grace ends at deadline +
  // 3 timeouts, because the deadline already lies one timeout past the restart.
  RestartIdleCountdown(c, 65535000u, 0xFFFFFF00u);  // the longest time, just before the wrap
  EXPECT_EQ(WhyNotBlank(-1, false, "TTY", c, c.idleDeadline), BlankRefusal::TerminalGrace);
  EXPECT_EQ(WhyNotBlank(-1, false, "TTY", c, c.idleDeadline + 3 * 65535000u), BlankRefusal::None);
}

// A name is padded with a blank on each side, and an empty name stays empty. The text is the name
// line, an empty line and the product line.
TEST(BlankerText, NameLineEmptyLineProductLine) {
  EXPECT_EQ(BlankerNameLine(""), "");
  EXPECT_EQ(BlankerNameLine("Gone fishing"), " Gone fishing ");
  EXPECT_EQ(BlankerText(""), "\n\n Mavlen ");
  EXPECT_EQ(BlankerText(" Gone fishing "), " Gone fishing \n\n Mavlen ");
}

// A random source that plays back a list, then repeats its last value.
struct Script {
  std::vector<int> values;
  size_t next = 0;
  int operator()() { return next < values.size() ? values[next++] : values.back(); }
};

// True when the box lies wholly on the screen and each corner point lies inside the box, right and
// bottom edges excluded.
bool Inside(const BlankerLayout& l, int sw, int sh) {
  if (l.left < 0 || l.top < 0 || l.left + l.width > sw || l.top + l.height > sh) return false;
  for (const BlankerPoint& p : l.corners)
    if (p.x < l.left || p.x >= l.left + l.width || p.y < l.top || p.y >= l.top + l.height)
      return false;
  return true;
}

TEST(LayoutBlanker, DrawsTopThenLeftThenCornersThenColours) {
  Script s;
  // The 26 values are drawn in order: top, left, nine corners at two draws each (1002 to 1019),
  // the pen colour (1020 to 1022) and the brush (1023 to 1025). s.next checks that no more are
  // drawn.
  for (int i = 0; i < 26; ++i) s.values.push_back(1000 + i);
  std::function<int()> random = std::ref(s);
  // 1024 x 768, text 64 wide, lines 16 high, 32 x 32 icon: box 64 x 96.
  BlankerLayout l = LayoutBlanker(1024, 768, 64, 16, 32, 32, random);
  EXPECT_EQ(l.width, 64);
  EXPECT_EQ(l.height, 96);
  // 1000 % 672 = 328; the range is the screen height less the box height.
  EXPECT_EQ(l.top, 1000 % (768 - 96));
  EXPECT_EQ(l.left, 1001 % (1024 - 64));
  EXPECT_EQ(l.corners[0].x, l.left + 1002 % 64);
  EXPECT_EQ(l.corners[0].y, l.top + 1003 % 96);
  EXPECT_EQ(l.corners[8].y, l.top + 1019 % 96);
  EXPECT_EQ(l.pen.red, 1020 & 0xFF);
  EXPECT_EQ(l.pen.blue, 1022 & 0xFF);
  EXPECT_EQ(l.brush.red, 1023 & 0xFF);
  EXPECT_EQ(l.brush.blue, 1025 & 0xFF);
  // The icon: centred, its bottom half a line above the box's bottom.
  EXPECT_EQ(l.iconX, l.left + 32 - 16);
  // Icon x is the box's centre less half the icon (32 - 16). Icon y is the bottom less half a line
  // (8) less the icon height.
  EXPECT_EQ(l.iconY, l.top + 96 - 8 - 32);
  EXPECT_EQ(s.next, 26u);
}

TEST(LayoutBlanker, BoxStaysOnTheScreenWhateverItsSize) {
  struct Case {
    int sw, sh, textWidth, lineHeight;
  } cases[] = {
      {1024, 768, 64, 16},   {1024, 768, 1023, 16},  // one pixel of room
      {1024, 768, 1024, 16},                         // exactly as wide as the screen
      {1024, 768, 3000, 16},                         // a long BlankName
      {640, 120, 64, 30},                            // taller than the screen
      {1, 1, 10, 10},
  };
  std::mt19937 engine(7);
  std::uniform_int_distribution<int> dist(0, 32767);
  for (const Case& c : cases) {
    for (int extreme : {0, 32767}) {
      // A script of one value repeats it for every draw, so 0 and 32767 feed the extreme random
      // values to every position.
      Script s{{extreme}};
      std::function<int()> random = std::ref(s);
      BlankerLayout l = LayoutBlanker(c.sw, c.sh, c.textWidth, c.lineHeight, 32, 32, random);
      EXPECT_TRUE(Inside(l, c.sw, c.sh)) << c.sw << "x" << c.sh << " text " << c.textWidth;
    }
    for (int i = 0; i < 200; ++i) {
      BlankerLayout l = LayoutBlanker(c.sw, c.sh, c.textWidth, c.lineHeight, 32, 32,
                                      [&] { return dist(engine); });
      ASSERT_TRUE(Inside(l, c.sw, c.sh)) << c.sw << "x" << c.sh << " text " << c.textWidth;
    }
  }
}

}  // namespace
