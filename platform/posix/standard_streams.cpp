// A program on a POSIX system always starts with its standard streams, and its terminal
// stays when it ends.
#include "platform/standard_streams.h"

namespace platform {

ConsoleStreams::~ConsoleStreams() = default;

void ConsoleStreams::reachUser() {}

}  // namespace platform
