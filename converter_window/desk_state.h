// What the converter window keeps for its whole run.
#pragma once

#include <cstdint>

#include "speech_core/conversions.h"

namespace desk {

// statusState values: what the status area says about the last command.
constexpr std::int32_t kIdle = 0;
constexpr std::int32_t kOpening = 1;
constexpr std::int32_t kFinished = 2;
constexpr std::int32_t kFailed = 3;  // the last file converted by the command failed

struct DeskState {
  speech::SpeechSession session;  // pathBuffer: the file the status area names
  std::int32_t statusState = kIdle;
  bool lastConversionFailed = false;  // the state OPENING turns into FAILED, not FINISHED
};

}  // namespace desk
