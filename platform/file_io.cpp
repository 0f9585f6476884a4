#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

std::string reason(const std::string& path, const char* what, int err) {
  return path + ": " + what + ": " + std::strerror(err);
}

// Permissions a newly created file gets from open(..., 0666) under the umask at start-up.
mode_t defaultFileMode() {
  static const mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// Asks for huge pages behind the whole 2 MiB pages of a large buffer: on first touch,
// fresh memory otherwise costs more than reading the file into it.
void adviseHugePages(void* data, std::size_t size) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

bool readWholeFile(const std::string& path, std::vector<unsigned char>& contents,
                   std::string& error) {
  contents.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = reason(path, "cannot open", errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = reason(path, "cannot read", errno);
    ::close(fd);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a folder, not a file";
    ::close(fd);
    return false;
  }
  try {
    contents.reserve(static_cast<std::size_t>(st.st_size));
    adviseHugePages(contents.data(), contents.capacity());
    contents.resize(static_cast<std::size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    error = path + ": not enough memory to read the file";
    ::close(fd);
    return false;
  }
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = reason(path, "cannot read", errno);
      ::close(fd);
      contents.clear();
      return false;
    }
    if (got == 0) break;  // the file shrank while it was read
    done += static_cast<std::size_t>(got);
  }
  contents.resize(done);
  ::close(fd);
  return true;
}

SafeFile::~SafeFile() { discard(); }

bool SafeFile::open(const std::string& path, std::string& error) {
  discard();
  path_ = path;
  std::string folder = folderOf(path);
  // Kept short enough that a target name of up to 255 bytes still leaves room for it.
  std::string tempName = ".";
  tempName.append(nameOf(path), 0, 200);
  tempName.append(".tmp-XXXXXX");
  tempPath_ = joinPath(folder, tempName);
  std::vector<char> templ(tempPath_.begin(), tempPath_.end());
  templ.push_back('\0');
  fd_ = ::mkostemp(templ.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error = reason(path, "cannot create", errno);
    tempPath_.clear();
    return false;
  }
  tempPath_ = templ.data();
  ::fchmod(fd_, defaultFileMode());
  return true;
}

bool SafeFile::append(const void* data, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": cannot write: the file is not open";
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t put = ::write(fd_, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      error = reason(path_, "cannot write", errno);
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
  if (::close(fd) != 0) {
    error = reason(path_, "cannot write", errno);
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
    return false;
  }
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    error = reason(path_, "cannot replace", errno);
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
    return false;
  }
  tempPath_.clear();
  return true;
}

void SafeFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool writeWholeFile(const std::string& path, const void* data, std::size_t size,
                    std::string& error) {
  SafeFile file;
  return file.open(path, error) && file.append(data, size, error) && file.commit(error);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
