// What datsieve's window shows of a Decode run beside the archive's facts: where the run
// stands, its phase, and the member being written.
#pragma once

#include <cstdint>
#include <string>

namespace datsieve {

// Where the program stands with Decode: the command requests a run, the main loop performs
// it and marks it finished.
enum class RunMode { kNoRunYet, kRequested, kFinished };

// The phase label of the status picture.
enum class StatusPhase { kIdle, kLoading, kSaving };

struct DecodeStatus {
  RunMode runMode = RunMode::kNoRunYet;
  StatusPhase phase = StatusPhase::kIdle;
  // The member being written, while its picture is shown: its output path as displayed
  // ("spc/0001.spc") and the walk position.
  bool showCurrentFile = false;
  std::string currentFile;
  std::int64_t filePosition = 0;
  // Set when a member failed to inflate; the program ends after the run.
  bool quitRequested = false;
  // How many members the last run wrote, each whole in its place.
  int membersWritten = 0;
};

}  // namespace datsieve
