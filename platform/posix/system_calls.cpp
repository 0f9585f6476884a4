// The POSIX form of the system calls.
#include "platform/system_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/clock.h"
#include "platform/file_io.h"

namespace platform::system {
namespace {

// Pipes, sockets and devices all become kOther. Both callers pass a mode from fstat or stat, which
// follow links, so a link itself does not arrive here.
Kind kindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return Kind::kFile;
  if (S_ISDIR(mode)) return Kind::kFolder;
  return Kind::kOther;
}

// A listing's type of entry; links and file systems that do not say are left to kindOf.
Kind kindOfEntry(unsigned char type) {
  switch (type) {
    case DT_REG:
      return Kind::kFile;
    case DT_DIR:
      return Kind::kFolder;
    case DT_LNK:
    case DT_UNKNOWN:
      return Kind::kUnknown;
    default:
      return Kind::kOther;
  }
}

}  // namespace

int openToRead(const std::string& path, int& error) {
  // Opening a folder read-only succeeds on POSIX, so a caller learns that it has one from the kind
  // that measure gives. O_CLOEXEC in the call itself leaves no moment in which another thread's
  // child process could inherit the descriptor.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) error = errno;
  return fd;
}

bool measure(int fd, std::int64_t& size, Kind& kind, int& error) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = errno;
    return false;
  }
  size = static_cast<std::int64_t>(st.st_size);
  kind = kindOfMode(st.st_mode);
  return true;
}

std::int64_t readSome(int fd, void* data, std::size_t size, int& error) {
  ssize_t got;
  // Only a call that a signal stopped before it read a byte is repeated. A count below `size` goes
  // back as it is, so a caller that needs all the bytes must loop.
  while ((got = ::read(fd, data, size)) < 0 && errno == EINTR) {
  }
  if (got < 0) error = errno;
  return got;
}

std::int64_t readAt(int fd, std::int64_t offset, void* data, std::size_t size, int& error) {
  ssize_t got;
  while ((got = ::pread(fd, data, size, static_cast<off_t>(offset))) < 0 && errno == EINTR) {
  }
  if (got < 0) error = errno;
  return got;
}

std::int64_t writeSome(int fd, const void* data, std::size_t size, int& error) {
  ssize_t put;
  while ((put = ::write(fd, data, size)) < 0 && errno == EINTR) {
  }
  if (put < 0) error = errno;
  return put;
}

bool closeFile(int fd, int& error) {
  // Not repeated on EINTR, unlike the reads: Linux has released the number by then, and a second
  // close could hit a file that another thread has just opened.
  if (::close(fd) == 0) return true;
  error = errno;
  return false;
}

namespace {

// Calls `attempt(path)`, which returns 0 or an errno value, with the last six characters of
// `path` replaced each time, until it answers anything but EEXIST (at most 100 times); the
// names come from a generator of the thread's own, seeded once. Returns the last answer.
template <typename Attempt>
int tryUniqueNames(std::string& path, Attempt attempt) {
  static const char kTail[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  // Starting from EEXIST lets the loop begin; it is also what the caller gets when all 100 names
  // were taken.
  int answer = EEXIST;
  for (int tries = 0; tries < 100 && answer == EEXIST; ++tries) {
    // `path` must hold at least six characters, as the unsigned size() - 6 would wrap otherwise.
    // For "out.XXXXXX" (10 characters) i runs from 4 to 9. `sizeof kTail - 1` keeps the closing
    // NUL out of the choice.
    for (std::size_t i = path.size() - 6; i < path.size(); ++i)
      path[i] = kTail[random() % (sizeof kTail - 1)];
    answer = attempt(path);
  }
  return answer;
}

}  // namespace

int createUnique(std::string& path, int& error) {
  // open() gives the file the permissions of any new file (0666 less the umask) in the
  // same call.
  int fd = -1;
  const int failure = tryUniqueNames(path, [&fd](const std::string& name) {
    // O_EXCL makes the test for a taken name and the creation one step: of two programs trying the
    // same name, one gets EEXIST and draws another.
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0 ? 0 : errno;
  });
  if (failure != 0) error = failure;
  return fd;
}

int createHidden(const std::string& folder, int& error) {
#ifdef O_TMPFILE
  // linkHidden names the file through /proc, which a chroot or container may lack.
  static const bool canLink = ::access("/proc/self/fd", X_OK) == 0;
  // Tested before the file is made, so that the caller can fall back before it has written data
  // that could not be given a name.
  if (!canLink) {
    error = EOPNOTSUPP;
    return -1;
  }
  // O_TMPFILE takes the folder, not a file name. O_EXCL must stay out here: with it, the file
  // could not be linked later.
  const int fd =
      ::open(folder.empty() ? "." : folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
  if (fd < 0) error = errno;
  return fd;
#else
  (void)folder;
  error = EOPNOTSUPP;
  return -1;
#endif
}

bool linkHidden(int fd, const std::string& path, int& error) {
  // The file is reached through /proc: linking a descriptor itself (AT_EMPTY_PATH) needs a
  // privilege that ordinary users lack.
  char self[32];
  // 32 bytes are enough: 14 for the prefix, at most 11 for an int and 1 for the NUL make 26.
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  // AT_SYMLINK_FOLLOW leads from the /proc entry, itself a link, to the open file; without it the
  // call would try to link that entry.
  if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  error = errno;
  return false;
}

bool linkHiddenUnique(int fd, std::string& path, int& error) {
  const int failure = tryUniqueNames(path, [fd](const std::string& name) {
    int why = 0;
    return linkHidden(fd, name, why) ? 0 : why;
  });
  if (failure != 0) error = failure;
  return failure == 0;
}

bool replaceFile(const std::string& from, const std::string& to, int& error) {
  // rename works only within one file system; across two it fails with EXDEV, so `from` has to be
  // made on the same one as `to`.
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

void adviseHugePages(void* data, std::size_t size) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
  // Rounds the start up and the end down, so that memory outside the buffer is not touched. With
  // data at 3 MiB and a size of 6 MiB, begin is 4 MiB and end 8 MiB; with a size of 2 MiB both are
  // 4 MiB and nothing is asked.
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

Kind kindOf(const std::string& path) {
  struct stat st;
  // Every failure counts as missing, also a link to nothing or a folder on the way that may not be
  // searched.
  if (::stat(path.c_str(), &st) != 0) return Kind::kMissing;
  return kindOfMode(st.st_mode);
}

bool sameEntry(const std::string& a, const std::string& b) {
  struct stat first, second;
  // Two equal names of something that does not exist give false; two hard links to one file give
  // true.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries, int& error) {
  entries.clear();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    error = errno;
    return false;
  }
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    // The name is copied at once, since the next readdir may overwrite the entry.
    entries.push_back({entry->d_name, kindOfEntry(entry->d_type)});
  }
  ::closedir(dir);
  return true;
}

bool makeFolder(const std::string& path, int& error) {
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  error = errno;
  return false;
}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

bool isSeparator(char c) { return c == '/'; }

const bool kSlashQuestionIsHelp = false;

bool currentFolder(std::string& systemName) {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a buffer that is too small is worth another try. It doubles from 4096 bytes, and the
    // last try is made with 2 MiB.
    if (errno != ERANGE || buffer.size() > (std::size_t{1} << 20)) return false;
    buffer.resize(buffer.size() * 2);
  }
  systemName = buffer.data();
  return true;
}

std::string systemNameOf(const std::string& path) {
  std::string folder;
  if (rootLength(path) == 0 && !currentFolder(folder)) return path;
  // Works on the text alone: links are not followed and `path` need not exist. From "/home",
  // "../a/./b/" becomes "/a/b/", and the next line takes off the last slash but leaves the root
  // "/" whole.
  std::string full = std::filesystem::path(folder + "/" + path).lexically_normal().string();
  if (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

bool enterFolder(const std::string& systemName, int& error) {
  if (::chdir(systemName.c_str()) == 0) return true;
  error = errno;
  return false;
}

bool byteNameOf(const std::string& systemName, std::string& bytes) {
  bytes = systemName;
  return true;
}

std::string shownNameOf(const std::string& systemName) { return systemName; }

std::size_t rootLength(std::string_view path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

std::string errorText(int error, const std::string&) { return std::strerror(error); }

}  // namespace platform::system

namespace platform {

const char kPathSeparator = '/';

std::uint32_t tickCount() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Computed in 64 bits, then cut to 32, so the count wraps to 0 after 2^32 ms, about 49.7 days.
  // The unsigned difference of two counts stays right across one wrap. 5 s and 250000000 ns give
  // 5250.
  std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                     static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

}  // namespace platform
