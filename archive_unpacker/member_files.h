// The members of a run as files: the sink that writes each member into d2d/ or spc/ of the
// current folder, and says so to the reporter as it goes.
#pragma once

#include <string>

#include "archive_unpacker/member_sink.h"
#include "platform/reporter.h"

namespace archive {

class MemberFiles : public MemberSink {
 public:
  explicit MemberFiles(platform::Reporter& reporter) : reporter_(reporter) {}

  // Reports Step::kMembersSaving, then makes the folders d2d and spc (an existing one of
  // any case is reused) and takes those that could be made; the others are reported.
  MemberFolders startMembers() override;

  // Reports Step::kMember with the member's output path ("spc/0001.spc", joinPath) and walk
  // position, then writes the member whole and renames it into place. A member that does
  // not inflate is first reported as Step::kMemberNotInflated with its code and dumped,
  // compressed, to ErrorFile; after its Step::kMember it is reported as not written, the
  // archive as damaged (damagedArchive) unless zlib lacked memory. Files that cannot be
  // written are reported.
  void take(const ArchiveMember& member) override;

  // How many members were written, each whole in its place.
  int written() const { return written_; }

 private:
  platform::Reporter& reporter_;
  int written_ = 0;
  std::string d2dFolder_;
  std::string spcFolder_;
};

}  // namespace archive
