// The members of a run as files: the sink that writes each member into d2d/ or spc/ of the
// current folder and shows it on the status display.
#pragma once

#include <string>

#include "archive_unpacker/member_sink.h"
#include "archive_unpacker/run_callbacks.h"
#include "archive_unpacker/unpacker_state.h"
#include "platform/reporter.h"

namespace archive {

class MemberFiles : public MemberSink {
 public:
  MemberFiles(UnpackerState& state, const RunCallbacks& callbacks, platform::Reporter& reporter)
      : state_(state), callbacks_(callbacks), reporter_(reporter) {}

  // Shows "Saving DATA...", then makes the folders d2d and spc (an existing one of any case
  // is reused) and takes those that could be made; the others are reported.
  MemberFolders startMembers() override;

  // Sets currentFileText and filePosition and repaints once, then writes the member whole
  // and renames it into place. A member that does not inflate is first shown in a
  // "Compression" box with its code, sets quitRequested and is dumped, compressed, to
  // ErrorFile; after the repaint it is reported as not written. Files that cannot be
  // written are reported.
  void take(const ArchiveMember& member) override;

 private:
  UnpackerState& state_;
  const RunCallbacks& callbacks_;
  platform::Reporter& reporter_;
  std::string d2dFolder_;
  std::string spcFolder_;
};

}  // namespace archive
