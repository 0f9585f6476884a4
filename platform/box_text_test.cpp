// Box texts that fit the screen: long lists cut short with a count, long lines wrapped.
#include "platform/box_text.h"

#include <gtest/gtest.h>

namespace {

// Catches a box that lists everything, or miscounts what it leaves out.
TEST(BoxTextTest, ShowsTheFirstLinesAndCountsTheRest) {
  EXPECT_EQ(platform::boxText({}), "");
  EXPECT_EQ(platform::boxText({"a", "b"}, 2), "a\nb");
  EXPECT_EQ(platform::boxText({"a", "b", "c"}, 2), "a\nb\n... and 1 more");
}

// Catches lines that make the box wider than the screen, a break that cuts a word where
// a space would do, and continuation lines that read as a message of their own.
TEST(WrapLineTest, BreaksAtSpacesWithinTheWidth) {
  const std::string a99(99, 'a'), b50(50, 'b'), c98(98, 'c');
  struct Case {
    std::string text;
    std::string wrapped;
  };
  const Case cases[] = {
      {"", ""},
      {a99 + "a", a99 + "a"},                               // exactly the width
      {a99 + " " + b50, a99 + "\n  " + b50},                // the space goes
      {"x " + a99, "x\n  " + a99.substr(0, 98) + "\n  a"},  // a word longer than a line
      {std::string(150, 'z') + " r",
       std::string(100, 'z') + "\n  " + std::string(50, 'z') + " r"},  // no space
      {c98 + " d" + " " + b50, c98 + " d\n  " + b50},                  // the last space that fits
  };
  for (const Case& c : cases) EXPECT_EQ(platform::wrapLine(c.text), c.wrapped) << c.text;
}

}  // namespace
