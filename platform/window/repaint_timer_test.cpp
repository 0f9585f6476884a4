#include "platform/window/repaint_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Catches a loop that sleeps past its repaint (or spins) when the tick count wraps, and
// an off-by-one at the moment the interval is reached.
TEST(MillisecondsUntilDueTest, CountsDownToTheIntervalAcrossTheWrap) {
  struct Case {
    std::uint32_t since, now, wait;
  };
  for (const Case& c : std::vector<Case>{{1000, 1000, 500},
                                         {1000, 1499, 1},
                                         {1000, 1500, 0},
                                         {0, 123456789, 0},  // first pass of a loop
                                         {0xFFFFFF00u, 0x10u, 228},
                                         {0xFFFFFF00u, 0xF4u, 0}}) {
    EXPECT_EQ(millisecondsUntilDue(c.since, c.now, 500), c.wait) << c.since << " " << c.now;
  }
}

}  // namespace
}  // namespace platform
