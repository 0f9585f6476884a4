#include "archive_unpacker/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file_io.h"

namespace archive {
namespace {

const std::string& archivePath() {
  static const std::string path(kArchiveName);
  return path;
}

std::string tooShort(std::int64_t size) {
  return archivePath() + ": too short to be an archive: " + std::to_string(size) +
         " bytes, the key byte at offset " + std::to_string(kKeyOffset) + " is missing";
}

// Opens the archive and finds its size. On failure sets `error`, returns -1 and leaves
// `size` at 0; on success returns the open descriptor, which the caller closes.
int openArchive(std::int64_t& size, std::string& error) {
  size = 0;
  int fd = ::open(archivePath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = archivePath() + ": cannot open: " + std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = archivePath() + ": cannot read: " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (S_ISDIR(st.st_mode)) {
    error = archivePath() + ": is a folder, not a file";
    ::close(fd);
    return -1;
  }
  size = static_cast<std::int64_t>(st.st_size);
  return fd;
}

void setKey(UnpackerState& state, unsigned char key) {
  state.archiveKey = key;
  state.keyDigits = keyDigitsFor(key);
}

}  // namespace

int keyDigitsFor(std::int32_t key) {
  if (key < 10) return 1;
  if (key < 100) return 2;
  return 3;
}

bool measureArchive(UnpackerState& state) {
  std::string error;
  int fd = openArchive(state.archiveSize, error);
  if (fd < 0) {
    state.archiveProblem = error;
    return false;
  }
  ::close(fd);
  if (state.archiveSize < kMinArchiveSize) {
    state.archiveProblem = tooShort(state.archiveSize);
    return false;
  }
  state.archiveProblem.clear();
  return true;
}

bool readArchiveKey(UnpackerState& state) {
  std::string error;
  int fd = openArchive(state.archiveSize, error);
  if (fd < 0) {
    state.archiveProblem = error;
    return false;
  }
  if (state.archiveSize < kMinArchiveSize) {
    ::close(fd);
    state.archiveProblem = tooShort(state.archiveSize);
    return false;
  }
  unsigned char key = 0;
  ssize_t got = ::pread(fd, &key, 1, kKeyOffset);
  int readError = errno;
  ::close(fd);
  if (got != 1) {
    state.archiveProblem = archivePath() + ": cannot read the key byte: " +
                           (got < 0 ? std::strerror(readError) : "the file ended");
    return false;
  }
  setKey(state, key);
  state.archiveProblem.clear();
  return true;
}

bool loadArchive(UnpackerState& state) {
  std::string error;
  if (!platform::readWholeFile(archivePath(), state.archiveBuffer, error)) {
    state.archiveSize = 0;
    state.archiveProblem = error;
    return false;
  }
  state.archiveSize = static_cast<std::int64_t>(state.archiveBuffer.size());
  if (state.archiveSize < kMinArchiveSize) {
    state.archiveProblem = tooShort(state.archiveSize);
    return false;
  }
  setKey(state, state.archiveBuffer[kKeyOffset]);
  state.archiveProblem.clear();
  return true;
}

}  // namespace archive
