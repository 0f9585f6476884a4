/*
 * Milliseconds of the monotonic clock cut to 32 bits, so the count wraps to 0 about every 49.7
 * days.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

std::uint32_t tickCount() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                     static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

}  // namespace platform
