/*
 * Alternates event handling with timed repaints, checking the clock after every pass so that
 * steady events cannot hold a repaint off.
 */
#include "platform/window/main_loop.h"

#include "platform/clock.h"
#include "platform/window/repaint_timer.h"

namespace platform {

int runMainLoop(AppWindow& window, std::uint32_t repaintInterval,
                const std::function<void()>& eachPass, const std::function<void()>& repaint) {
  std::uint32_t lastRepaint = tickCount();
  bool repaintDue = true;
  while (window.pumpEvents(
      repaintDue ? 0 : millisecondsUntilDue(lastRepaint, tickCount(), repaintInterval))) {
    if (eachPass) eachPass();
    if (repaintDue || intervalPassed(lastRepaint, tickCount(), repaintInterval)) {
      // Taken before painting, so the interval runs from start to start, whatever the painting
      // costs.
      lastRepaint = tickCount();
      repaintDue = false;
      repaint();
    }
  }
  return window.exitCode();
}

}  // namespace platform
