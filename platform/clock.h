// Millisecond clock for the window programs' repaint timers; each system's form lies with its
// system calls (platform/posix/, platform/win32/).
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds from an arbitrary start, as an unsigned 32-bit count that wraps around at
// 2^32. Differences taken as unsigned 32-bit values stay right across the wrap.
std::uint32_t tickCount();

// True when at least `interval` milliseconds lie between `since` and `now`, across a wrap.
inline bool intervalPassed(std::uint32_t since, std::uint32_t now, std::uint32_t interval) {
  return static_cast<std::uint32_t>(now - since) >= interval;
}

}  // namespace platform
