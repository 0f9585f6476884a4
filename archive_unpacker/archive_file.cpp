#include "archive_unpacker/archive_file.h"

#include <string>
#include <utility>

#include "platform/file_io.h"
#include "platform/folders.h"

namespace archive {
namespace {

// The archive of the current folder, its name in any case.
std::string archivePath() { return platform::findFileAnyCase("", std::string(kArchiveName)); }

// Records why the archive cannot be unpacked, for the status display and the reporter.
bool refuse(UnpackerState& state, platform::Reporter& reporter, std::string problem) {
  reporter.error(problem);
  state.archiveProblem = std::move(problem);
  return false;
}

std::string tooShort(const std::string& path, std::int64_t size) {
  return path + ": too short to be an archive: " + std::to_string(size) +
         " bytes, the key byte at offset " + std::to_string(kKeyOffset) + " is missing";
}

// Opens the archive at `path` into `file` and sets archiveSize (0 when it cannot be
// opened). False when the archive is unusable (refused).
bool openArchive(const std::string& path, platform::InputFile& file, UnpackerState& state,
                 platform::Reporter& reporter) {
  state.archiveSize = 0;
  std::string problem;
  if (!file.open(path, problem)) return refuse(state, reporter, std::move(problem));
  state.archiveSize = file.size();
  if (state.archiveSize >= kMinArchiveSize) return true;
  return refuse(state, reporter, tooShort(path, state.archiveSize));
}

// The archive holds `key` at its key offset: it can be unpacked.
bool accept(UnpackerState& state, unsigned char key) {
  state.archiveKey = key;
  state.keyDigits = keyDigitsFor(key);
  state.archiveProblem.clear();
  return true;
}

}  // namespace

int keyDigitsFor(std::int32_t key) {
  if (key < 10) return 1;
  if (key < 100) return 2;
  return 3;
}

bool measureArchive(UnpackerState& state, platform::Reporter& reporter) {
  platform::InputFile file;
  if (!openArchive(archivePath(), file, state, reporter)) return false;
  state.archiveProblem.clear();
  return true;
}

bool readArchiveKey(UnpackerState& state, platform::Reporter& reporter) {
  const std::string path = archivePath();
  platform::InputFile file;
  if (!openArchive(path, file, state, reporter)) return false;
  unsigned char key = 0;
  std::string reason;
  const std::int64_t got = file.readAt(kKeyOffset, &key, 1, reason);
  if (got != 1)
    return refuse(state, reporter,
                  path + ": cannot read the key byte: " + (got < 0 ? reason : "the file ended"));
  return accept(state, key);
}

bool loadArchive(UnpackerState& state, platform::Reporter& reporter) {
  const std::string path = archivePath();
  std::string error;
  if (!platform::readWholeFile(path, state.archiveBuffer, error)) {
    state.archiveSize = 0;
    return refuse(state, reporter, error);
  }
  state.archiveSize = static_cast<std::int64_t>(state.archiveBuffer.size());
  if (state.archiveSize < kMinArchiveSize)
    return refuse(state, reporter, tooShort(path, state.archiveSize));
  return accept(state, state.archiveBuffer[kKeyOffset]);
}

}  // namespace archive
