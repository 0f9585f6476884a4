// One unpacking run as the Decode command asks for it, and the calls the main loop makes.
//
// The main loop of the program:
//   UnpackerState state;  measureArchive(state);            // at start-up
//   Decode command:       requestDecode(state);
//   each pass:            if (state.runMode == kRunRequested) performRun(state, callbacks);
//   every 500 ms:         draw unpackerStatusPicture(state)
#pragma once

#include <string>
#include <vector>

#include "archive_unpacker/run_callbacks.h"
#include "archive_unpacker/unpacker_state.h"

namespace archive {

// The Decode command: the next pass of the main loop performs a run.
void requestDecode(UnpackerState& state);

// Performs a whole run: reads the key, shows "Loading DATA...", loads and parses the
// archive, decodes the location names, shows "Saving DATA...", extracts the members
// (one repaint per entry), sets runMode to kRunFinished and repaints.
// An archive that is missing, unreadable or shorter than 15 bytes ends the run before
// anything is loaded: the status shows why and an "Error!" box says so. Reports of the
// run are shown together in one "Decode" box at its end. When a member failed to inflate,
// requestQuit is called last.
void performRun(UnpackerState& state, const RunCallbacks& callbacks);

// The text of the box that shows a run's reports: at most 20 lines, then how many more.
std::string reportsText(const std::vector<std::string>& reports);

}  // namespace archive
