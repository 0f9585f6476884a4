/*
 * Gives the milliseconds since Windows started.
 */
#include "platform/clock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform {

// Wraps to 0 after about 49.7 days (2^32 ms).
std::uint32_t tickCount() { return ::GetTickCount(); }

}  // namespace platform
