// What the converter window keeps for its whole run.
#pragma once

#include "speech_core/conversions.h"

namespace desk {

// What the status area says about the last command.
enum class StatusState {
  kIdle,
  kOpening,
  kFinished,
  kFailed,  // the command's file failed; after a batch, some file did
};

struct DeskState {
  speech::SpeechSession session;  // pathBuffer: the file the status area names
  StatusState statusState = StatusState::kIdle;
  bool lastConversionFailed = false;  // the state OPENING turns into FAILED, not FINISHED
};

}  // namespace desk
