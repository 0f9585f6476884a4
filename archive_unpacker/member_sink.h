// What unpacking an archive held in memory hands over: its members, one at a time, to a
// sink that decides where they go (files for the program, nothing for the fuzz target).
#pragma once

#include <cstdint>
#include <string_view>

#include "archive_unpacker/archive_layout.h"

namespace archive {

// One member whose decoded name entryNameProblem accepts.
struct ArchiveMember {
  std::string_view folder;  // kD2dFolder or kSpcFolder
  std::string_view name;
  // Where the entry walk stood when it came to this entry: the walk start for the first
  // entry of a location, the entry's own start for the others.
  std::int64_t walkPosition = 0;
  // zlib's code for an spc member (Z_OK, 0, for every d2d member); negative when the member
  // does not inflate.
  int zlibCode = 0;
  // The member's bytes: a d2d member as stored, an spc member inflated, one that does not
  // inflate as stored (compressed). Valid until the sink returns.
  ByteView bytes;
};

// The member folders a sink takes; the entries of a folder it does not take are not walked,
// and nothing about them is reported.
struct MemberFolders {
  bool d2d = true;
  bool spc = true;
};

class MemberSink {
 public:
  virtual ~MemberSink() = default;
  // Called once the locations and their names are known, before the first entry is walked.
  virtual MemberFolders startMembers() { return {}; }
  // Receives each member, in archive order: the d2d members, then the spc members.
  virtual void take(const ArchiveMember& member) = 0;
};

}  // namespace archive
