#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "platform/folders.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

std::string failure(const std::string& path, const char* what, int err) {
  return path + ": " + what + ": " + system::errorText(err, path);
}

// Where a file that is not there was looked for: " (looked in <folder>)", or " (there is no
// folder <folder>)", the folder's full path.
std::string whereLooked(const std::string& path) {
  const std::string folder = folderOf(path).empty() ? "." : folderOf(path);
  const std::string full = fullPathOf(folder);
  return system::kindOf(folder) == system::Kind::kFolder ? " (looked in " + full + ")"
                                                         : " (there is no folder " + full + ")";
}

}  // namespace

InputFile::~InputFile() {
  int ignored;
  if (fd_ >= 0) system::closeFile(fd_, ignored);
}

bool InputFile::open(const std::string& path, std::string& error) {
  int err = 0;
  if (fd_ >= 0) system::closeFile(fd_, err);
  path_ = path;
  size_ = 0;
  fd_ = system::openToRead(path, err);
  if (fd_ < 0) {
    error = err == EISDIR ? path + ": is a folder, not a file" : failure(path, "cannot open", err);
    if (err == ENOENT) error += whereLooked(path);
    return false;
  }
  system::Kind kind = system::Kind::kFile;
  if (!system::measure(fd_, size_, kind, err)) {
    error = failure(path, "cannot read", err);
  } else if (kind == system::Kind::kFolder) {
    error = path + ": is a folder, not a file";
  } else {
    return true;
  }
  system::closeFile(fd_, err);
  fd_ = -1;
  size_ = 0;
  return false;
}

std::int64_t InputFile::readAt(std::int64_t offset, void* data, std::size_t size,
                               std::string& reason) {
  int err = 0;
  const std::int64_t got = system::readAt(fd_, offset, data, size, err);
  if (got < 0) reason = system::errorText(err, path_);
  return got;
}

namespace {

// A file this big or bigger is read into memory that is asked for huge pages: first
// touching fresh memory otherwise costs more than reading the file into it.
constexpr std::size_t kHugePagesAtLeast = std::size_t{1} << 20;

// Sizes `contents` by the length of the open `file` with `allocate(contents, size)` (one
// byte more, to tell a file that grew), reads the file into it and returns its length, or
// -1 with `error` set. A file that is not the length it had when opened is being changed
// by another program: what came is not one state of the file, and the read fails.
template <typename Buffer, typename Allocate>
std::int64_t readInto(InputFile& file, const std::string& path, Buffer& contents, Allocate allocate,
                      std::string& error) {
  const auto size = static_cast<std::size_t>(file.size());
  try {
    allocate(contents, size + 1);
  } catch (const std::bad_alloc&) {
    error = path + ": not enough memory to read the file";
    return -1;
  }
  std::size_t done = 0;
  while (done <= size) {
    std::string why;
    const std::size_t wanted = size + 1 - done;
    const std::int64_t got =
        file.readAt(static_cast<std::int64_t>(done), contents.data() + done, wanted, why);
    if (got < 0) {
      error = path + ": cannot read: " + why;
      return -1;
    }
    done += static_cast<std::size_t>(got);
    // A read that stops short exactly at the length is the file's end: no read more.
    if (got == 0 || (done == size && static_cast<std::size_t>(got) < wanted)) break;
  }
  if (done != size) {
    error = path + ": the file changed while it was read; nothing was written for it";
    return -1;
  }
  return static_cast<std::int64_t>(size);
}

// The name pattern of the temporary file beside `path`; createUnique fills in the
// XXXXXX. Kept short enough that a target name of up to 255 bytes still leaves room for it.
std::string temporaryPathFor(const std::string& path) {
  std::string tempName = ".";
  tempName.append(nameOf(path), 0, 200);
  tempName.append(".tmp-XXXXXX");
  return joinPath(folderOf(path), tempName);
}

}  // namespace

void ByteBuffer::clear() {
  owned_.reset();
  data_ = nullptr;
  size_ = 0;
}

// The file's bytes go into memory that is not zero-filled first: `new unsigned char[n]`
// leaves it as it is.
bool readWholeFile(const std::string& path, ByteBuffer& contents, std::string& error) {
  contents.clear();
  InputFile file;
  if (!file.open(path, error)) return false;
  struct Allocated {
    std::unique_ptr<unsigned char[]> bytes;
    unsigned char* data() { return bytes.get(); }
  } read;
  const std::int64_t got = readInto(
      file, path, read,
      [](Allocated& buffer, std::size_t size) {
        buffer.bytes.reset(new unsigned char[size]);
        if (size >= kHugePagesAtLeast) system::adviseHugePages(buffer.bytes.get(), size);
      },
      error);
  if (got < 0) return false;
  contents.owned_ = std::move(read.bytes);
  contents.data_ = contents.owned_.get();
  contents.size_ = static_cast<std::size_t>(got);
  return true;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& contents,
                   std::string& error) {
  contents.clear();
  InputFile file;
  if (!file.open(path, error)) return false;
  const std::int64_t got = readInto(
      file, path, contents,
      [](std::vector<unsigned char>& buffer, std::size_t size) {
        buffer.reserve(size);
        if (size >= kHugePagesAtLeast) system::adviseHugePages(buffer.data(), buffer.capacity());
        buffer.resize(size);
      },
      error);
  if (got < 0) {
    contents.clear();
    return false;
  }
  contents.resize(static_cast<std::size_t>(got));
  return true;
}

SafeFile::~SafeFile() { discard(); }

bool SafeFile::open(const std::string& path, std::string& error) {
  discard();
  path_ = path;
  int err = 0;
  fd_ = system::createHidden(folderOf(path), err);
  if (fd_ >= 0) return true;
  tempPath_ = temporaryPathFor(path);
  fd_ = system::createUnique(tempPath_, err);
  if (fd_ < 0) {
    error = path + ": cannot create: " + system::errorText(err, tempPath_);
    tempPath_.clear();
    return false;
  }
  return true;
}

bool SafeFile::append(const void* data, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": cannot write: the file is not open";
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    int err = 0;
    const std::int64_t put = system::writeSome(fd_, bytes, size, err);
    if (put < 0) {
      error = failure(path_, "cannot write", err);
      discard();
      return false;
    }
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool SafeFile::commit(std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": cannot write: the file is not open";
    return false;
  }
  int fd = fd_;
  fd_ = -1;
  int err = 0;
  if (tempPath_.empty()) {
    // A nameless file: named in one step where the target is new; else given a temporary
    // name first and renamed over the target as below.
    if (system::linkHidden(fd, path_, err)) {
      if (system::closeFile(fd, err)) return true;
      error = failure(path_, "cannot write", err);
      system::removeFile(path_);  // the file just made; nothing stood under this name before
      return false;
    }
    std::string tempPath = temporaryPathFor(path_);
    if (err != EEXIST || !system::linkHiddenUnique(fd, tempPath, err)) {
      error = failure(path_, "cannot create", err);
      system::closeFile(fd, err);
      return false;
    }
    tempPath_ = tempPath;
  }
  if (!system::closeFile(fd, err)) {
    error = failure(path_, "cannot write", err);
  } else if (!system::replaceFile(tempPath_, path_, err)) {
    error = failure(path_, "cannot replace", err);
  } else {
    tempPath_.clear();
    return true;
  }
  system::removeFile(tempPath_);
  tempPath_.clear();
  return false;
}

bool SafeFile::commitKeepingEarlier(std::string& keptAs, std::string& error) {
  keptAs = freeBackupName(path_);
  if (std::rename(path_.c_str(), keptAs.c_str()) != 0) {
    error =
        path_ + ": cannot keep the earlier file as " + nameOf(keptAs) + ": " + std::strerror(errno);
    keptAs.clear();
    discard();
    return false;
  }
  if (commit(error)) return true;
  if (std::rename(keptAs.c_str(), path_.c_str()) == 0) keptAs.clear();
  return false;
}

void SafeFile::discard() {
  if (fd_ >= 0) {
    int ignored;
    system::closeFile(fd_, ignored);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    system::removeFile(tempPath_);
    tempPath_.clear();
  }
}

std::string freeBackupName(const std::string& path) {
  std::string name = path + ".bak";
  for (int n = 2;; ++n) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(name, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
      return name;
    name = path + ".bak" + std::to_string(n);
  }
}

bool writeWholeFile(const std::string& path, const void* data, std::size_t size,
                    std::string& error) {
  SafeFile file;
  return file.open(path, error) && file.append(data, size, error) && file.commit(error);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || system::isSeparator(folder.back()) ||
      system::rootLength(folder) == folder.size())
    return folder + name;
  return folder + kPathSeparator + name;
}

std::string nativeSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '/', kPathSeparator);
  return path;
}

namespace {

// Where the name of `path` begins: behind its last separator, and never inside its root.
std::size_t nameStart(const std::string& path) {
  std::size_t start = system::rootLength(path);
  for (std::size_t i = start; i < path.size(); ++i)
    if (system::isSeparator(path[i])) start = i + 1;
  return start;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::size_t start = nameStart(path);
  const std::size_t root = system::rootLength(path);
  // The separator before the name goes with it, unless it belongs to the root.
  return path.substr(0, start > root ? start - 1 : root);
}

std::string nameOf(const std::string& path) { return path.substr(nameStart(path)); }

}  // namespace platform
