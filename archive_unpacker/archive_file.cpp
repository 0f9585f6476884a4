#include "archive_unpacker/archive_file.h"

#include <string>
#include <utility>

#include "archive_unpacker/archive_layout.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace archive {
namespace {

// The archive of the current folder, its name in any case.
std::string archivePath(const ArchiveFacts& state) {
  return platform::findFileAnyCase("", state.archiveName);
}

// Records why the archive cannot be unpacked, for the status display and the reporter;
// the reporter hears of a `damaged` archive what to do about it too.
bool refuse(ArchiveFacts& state, platform::Reporter& reporter, std::string problem,
            bool damaged = false) {
  reporter.error(damaged ? damagedArchive(problem) : problem);
  state.archiveProblem = std::move(problem);
  return false;
}

// Opens the archive at `path` into `file` and sets archiveSize (0 when it cannot be
// opened). False when the archive is unusable (refused).
bool openArchive(const std::string& path, platform::InputFile& file, ArchiveFacts& state,
                 platform::Reporter& reporter) {
  state.archiveSize = 0;
  std::string problem;
  if (!file.open(path, problem)) return refuse(state, reporter, std::move(problem));
  state.archiveSize = file.size();
  if (state.archiveSize >= kMinArchiveSize) return true;
  return refuse(state, reporter, tooShortProblem(path, state.archiveSize), true);
}

// The archive can be unpacked: the status shows no problem.
bool accept(ArchiveFacts& state) {
  state.archiveProblem.clear();
  return true;
}

}  // namespace

bool measureArchive(ArchiveFacts& state, platform::Reporter& reporter) {
  platform::InputFile file;
  if (!openArchive(archivePath(state), file, state, reporter)) return false;
  return accept(state);
}

bool readArchiveKey(ArchiveFacts& state, platform::Reporter& reporter) {
  const std::string path = archivePath(state);
  platform::InputFile file;
  if (!openArchive(path, file, state, reporter)) return false;
  unsigned char key = 0;
  std::string reason;
  const std::int64_t got = file.readAt(kKeyOffset, &key, 1, reason);
  if (got != 1)
    return refuse(state, reporter,
                  path + ": cannot read the key byte: " + (got < 0 ? reason : "the file ended"),
                  got == 0);
  recordKey(state, key);
  return accept(state);
}

bool loadArchive(ArchiveFacts& state, platform::ByteBuffer& bytes, platform::Reporter& reporter) {
  const std::string path = archivePath(state);
  std::string error;
  if (!platform::readWholeFile(path, bytes, error)) {
    state.archiveSize = 0;
    return refuse(state, reporter, error);
  }
  state.archiveSize = static_cast<std::int64_t>(bytes.size());
  if (state.archiveSize < kMinArchiveSize)
    return refuse(state, reporter, tooShortProblem(path, state.archiveSize), true);
  return accept(state);
}

}  // namespace archive
