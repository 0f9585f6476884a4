// One unpacking run as the Decode command asks for it, and the calls the main loop makes.
//
// The main loop of the program (platform::runMainLoop):
//   UnpackerState state;  measureArchive(state, reporter);    // at start-up
//   Decode command:       requestDecode(state);
//   each pass:            if (state.runMode == RunMode::kRequested) performRun(state, callbacks);
//   every 500 ms:         draw unpackerStatusPicture(state)
#pragma once

#include <string>

#include "archive_unpacker/run_callbacks.h"
#include "archive_unpacker/unpacker_state.h"
#include "platform/reporter.h"

namespace archive {

// The Decode command: the next pass of the main loop performs a run.
void requestDecode(UnpackerState& state);

// Performs a whole run: reads the key, shows "Loading DATA...", loads the archive and
// unpacks its bytes (unpackArchiveBytes) into files (MemberFiles: "Saving DATA...", one
// repaint per member), sets runMode to kFinished and repaints.
// An archive that is missing, unreadable or shorter than 15 bytes ends the run before
// anything is loaded: the status shows why and an "Error!" box says so. The problems the
// steps report are collected and shown together in one "Decode" box at the end of the
// run. When a member failed to inflate, requestQuit is called last.
void performRun(UnpackerState& state, const RunCallbacks& callbacks);

// The text of the box that shows a run's problems: at most 20 messages, one a line, then
// how many more.
std::string reportsText(const platform::ReportLog& reports);

}  // namespace archive
