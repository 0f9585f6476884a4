/*
 * Turns the members handed over by the archive walk into files. startMembers opens both output
 * folders and keeps their paths; take builds each member's path from them, so it relies on
 * startMembers having run and on that folder being ready. Failures go to the reporter, not back to
 * the caller of take.
 */
#include "archive_unpacker/member_files.h"

#include <zlib.h>

#include <tuple>

#include "platform/file_io.h"
#include "platform/folders.h"

namespace archive {
namespace {

// Writes `size` bytes as the whole file `path`; a failure is reported.
bool writeFile(const std::string& path, const unsigned char* data, std::size_t size,
               platform::Reporter& reporter) {
  std::string error;
  if (platform::writeWholeFile(path, data, size, error)) return true;
  reporter.error(error);
  return false;
}

}  // namespace

MemberFolders MemberFiles::startMembers() {
  reporter_.progress({platform::Step::kMembersSaving});

  MemberFolders made;
  // Each folder is tried on its own: when d2d fails, made.d2d is false while made.spc can still
  // become true.
  for (auto [name, folder, ready] : {std::tuple{kD2dFolder, &d2dFolder_, &made.d2d},
                                     std::tuple{kSpcFolder, &spcFolder_, &made.spc}}) {
    std::string error;
    *ready = platform::openOutputFolder("", std::string(name), *folder, error);
    if (!*ready) reporter_.error(error);
  }
  return made;
}

void MemberFiles::take(const ArchiveMember& member) {
  const bool inflated = member.zlibCode >= 0;
  if (!inflated) {
    reporter_.progress({platform::Step::kMemberNotInflated, member.zlibCode});
    // The dump's name is fixed, so a later member that fails replaces the earlier dump.
    writeFile(std::string(kErrorFileName), member.bytes.data(), member.bytes.size(), reporter_);
  }
  const std::string shownPath =
      platform::joinPath(std::string(member.folder), std::string(member.name));
  reporter_.progress({platform::Step::kMember, member.walkPosition, shownPath});

  // Uses the folder as it was opened, whose case may differ from the one in shownPath.
  const std::string path = platform::joinPath(member.folder == kD2dFolder ? d2dFolder_ : spcFolder_,
                                              std::string(member.name));
  if (!inflated) {
    const std::string problem = path + ": not written: the member does not inflate (zlib code " +
                                std::to_string(member.zlibCode) + ")";
    // Only a lack of memory is not the archive's fault.
    reporter_.error(member.zlibCode == Z_MEM_ERROR ? problem : damagedArchive(problem));
    // Leaves before the write, so compressed bytes don't land under the member's name and written_
    // stays unchanged.
    return;
  }
  if (writeFile(path, member.bytes.data(), member.bytes.size(), reporter_)) ++written_;
}

}  // namespace archive
