// Timing of the window programs' periodic repaints.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds from `now` until `interval` milliseconds have passed since `since`; 0 when
// they have. Right across a wrap of the 32-bit tick count, like intervalPassed().
inline std::uint32_t millisecondsUntilDue(std::uint32_t since, std::uint32_t now,
                                          std::uint32_t interval) {
  std::uint32_t elapsed = now - since;
  return elapsed >= interval ? 0 : interval - elapsed;
}

}  // namespace platform
