// The archive that datsieve's window unpacks: MythQuilter.dat of the current folder at
// start, or the .dat file given at start, dropped onto the window or chosen with
// File > Open Archive. The folder of the archive taken becomes the current folder: its
// d2d/ and spc/ are written beside it.
#pragma once

#include <string>
#include <vector>

#include "archive_unpacker/archive_facts.h"
#include "datsieve/decode_status.h"
#include "platform/window/window_host.h"

namespace datsieve {

// What the window asked for since the main loop's last pass, handled on the next pass and
// never in the middle of a run.
struct ArchiveRequests {
  bool chooseArchive = false;        // File > Open Archive was picked
  std::vector<std::string> dropped;  // the paths dropped together, or given at start
};

// True when the name of `path` ends in ".dat", in any case.
bool isArchiveName(const std::string& path);

// Makes the file at `path` the archive: its folder the current folder and its name
// facts.archiveName; the facts and the status start afresh and the archive is measured,
// for the status picture to show it (what is wrong with it shows there only). When the
// folder cannot be entered, an "Open Archive" box says so, nothing changes and it returns
// false.
bool takeArchive(const std::string& path, archive::ArchiveFacts& facts, DecodeStatus& status,
                 const platform::WindowHost& host);

// The Open dialog for "Game Archive (*.dat)" in the current folder, offering the archive
// there when it exists; the file chosen is taken as takeArchive takes it, its folder entered
// by the system's own name, for a later Decode. A file that has no byte name is refused in
// an "Open Archive" box. Cancelled, nothing changes.
void chooseArchive(archive::ArchiveFacts& facts, DecodeStatus& status,
                   const platform::WindowHost& host);

// Paths dropped together: one .dat file is taken and a run requested (requestDecode).
// Anything else (a file of another kind, a folder, several paths) is refused in a box that
// names it, and nothing changes.
void takeDroppedArchive(const std::vector<std::string>& paths, archive::ArchiveFacts& facts,
                        DecodeStatus& status, const platform::WindowHost& host);

// Handles `requests` and clears them: the choice first, then the paths dropped. The main
// loop calls it on each pass, before it performs a requested run.
void handleArchiveRequests(ArchiveRequests& requests, archive::ArchiveFacts& facts,
                           DecodeStatus& status, const platform::WindowHost& host);

}  // namespace datsieve
