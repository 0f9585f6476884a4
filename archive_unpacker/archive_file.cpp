#include "archive_unpacker/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Opens the archive at `path` and sets archiveSize (0 when it cannot be opened). Returns the open
// descriptor, which the caller closes, or -1 when the archive is unusable (refused).
int openArchive(const std::string& path, UnpackerState& state, platform::Reporter& reporter) {
  state.archiveSize = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    refuse(state, reporter, path + ": cannot open: " + std::strerror(errno));
    return -1;
  }
  struct stat st;
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = path + ": cannot read: " + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = path + ": is a folder, not a file";
  } else {
    state.archiveSize = static_cast<std::int64_t>(st.st_size);
    if (state.archiveSize >= kMinArchiveSize) return fd;
    problem = tooShort(path, state.archiveSize);
  }
  ::close(fd);
  refuse(state, reporter, std::move(problem));
  return -1;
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
  int fd = openArchive(archivePath(), state, reporter);
  if (fd < 0) return false;
  ::close(fd);
  state.archiveProblem.clear();
  return true;
}

bool readArchiveKey(UnpackerState& state, platform::Reporter& reporter) {
  const std::string path = archivePath();
  int fd = openArchive(path, state, reporter);
  if (fd < 0) return false;
  unsigned char key = 0;
  ssize_t got = ::pread(fd, &key, 1, kKeyOffset);
  int readError = errno;
  ::close(fd);
  if (got != 1)
    return refuse(state, reporter,
                  path + ": cannot read the key byte: " +
                      (got < 0 ? std::strerror(readError) : "the file ended"));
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
