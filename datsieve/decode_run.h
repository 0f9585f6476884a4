// One Decode run as the command asks for it, and the calls the main loop makes.
//
// The main loop of the program (platform::runMainLoop):
//   ArchiveFacts facts; DecodeStatus status;  measureArchive(facts, reporter);  // at start-up
//   Decode command:  requestDecode(status);
//   each pass:       if (status.runMode == RunMode::kRequested) performRun(facts, status, host);
//   every 500 ms:    draw statusPicture(facts, status)
#pragma once

#include <string>

#include "archive_unpacker/archive_facts.h"
#include "datsieve/decode_status.h"
#include "platform/reporter.h"
#include "platform/window/window_host.h"

namespace datsieve {

// The Decode command: the next pass of the main loop performs a run.
void requestDecode(DecodeStatus& status);

// Performs a whole run: reads the key, shows "Loading DATA...", loads the archive and
// unpacks its bytes (unpackArchiveBytes) into files (MemberFiles): "Saving DATA...", one
// picture per member (a member that does not inflate is first shown in a "Compression"
// box with its code), then sets runMode to kFinished and shows the status once more.
// An archive that is missing, unreadable or shorter than 15 bytes ends the run before
// anything is loaded: the status shows why and an "Error!" box says so. The problems the
// steps report are collected and shown together in one "Decode" box at the end of the
// run. When a member failed to inflate, host.requestQuit is called last. The members
// written are counted in status.membersWritten. With `problemsTo`, each problem also goes
// on to it as it comes.
void performRun(archive::ArchiveFacts& facts, DecodeStatus& status,
                const platform::WindowHost& host, platform::Reporter* problemsTo = nullptr);

// The text of the box that shows a run's problems: at most 20 messages, one a line, then
// how many more; a longer list is also written whole to datsieve.log in the current folder
// (platform::writeWholeList), and the text ends by saying where. The box has the error
// icon when any problem is an error.
std::string reportsText(const platform::ReportLog& reports);

}  // namespace datsieve
