// A program on a POSIX system always starts with its standard streams.
#include "platform/standard_streams.h"

namespace platform {

CommandLineStreams::CommandLineStreams() = default;

CommandLineStreams::~CommandLineStreams() = default;

}  // namespace platform
