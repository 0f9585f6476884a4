// What the converter window keeps for its whole run.
#pragma once

#include <string>
#include <vector>

#include "platform/folders.h"
#include "speech_core/conversions.h"

namespace spcdesk {

// What the status area says about the last command. OPENING is shown once; the picture
// after it shows how the conversion ended, so it is kept in the state from the start.
enum class StatusState {
  kIdle,
  kOpening,        // shown as OPENING..., then FINISHED
  kOpeningFailed,  // shown as OPENING..., then FAILED
  kFinished,
  kFailed,  // the command's file failed; after a batch, some file did
};

struct DeskState {
  speech::SpeechSession session;  // pathBuffer: the file the status area names
  // Where the file that pathBuffer names lies: in the folder that pathBuffer counts from
  // (the current folder of its conversion), or, after TXT to SPC, in the "mod" folder beside
  // the text there (pathBuffer naming it by the text's path, "spc" for "txt").
  platform::SystemFolder pathFolder;
  bool pathInModFolder = false;
  StatusState statusState = StatusState::kIdle;
  // The folder chosen with File > Open Folder, now the current folder, where the batch
  // commands work; none while it is still the folder the program was started in.
  platform::SystemFolder chosenFolder;
  // Files and folders given at start or dropped onto the window, converted on the loop's
  // next pass (convertPendingFiles), never in the middle of a command.
  std::vector<std::string> pendingFiles;
};

}  // namespace spcdesk
