// The main loop of a window program.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/app_window.h"

namespace platform {

// Runs `window`'s loop until it is to end and returns its exit code. Each pass waits for
// the next event or the next due repaint, handles the events, runs `eachPass` (may be
// empty), then calls `repaint` on the first pass and whenever `repaintInterval`
// milliseconds have passed since the last repaint.
int runMainLoop(AppWindow& window, std::uint32_t repaintInterval,
                const std::function<void()>& eachPass, const std::function<void()>& repaint);

}  // namespace platform
