// The Windows form of the system calls: the C runtime's descriptors, opened in binary mode
// and not inherited, and Win32 where the runtime has nothing that fits (replacing a file,
// listing a folder with the kind of each entry).
//
// A name's bytes are read in the ANSI code page, as the byte-name ("A") calls read them,
// and handed to the wide-character calls: only these take paths of MAX_PATH characters or
// more (in their "\\?\" form), which the "A" calls refuse as not found.
#include "platform/system_calls.h"

#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/win32/wide_text.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

namespace platform::system {
namespace {

// The C runtime's error number for a Win32 error code, as its own calls map them.
int errnoOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EINVAL;
  }
}

Kind kindOfAttributes(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::kFolder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return Kind::kOther;
  return Kind::kFile;
}

// The runtime's calls take an unsigned count of at most INT_MAX bytes.
unsigned chunk(std::size_t size) {
  return static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
}

// The byte names of the file calls, in the ANSI code page.
std::wstring widen(std::string_view bytes) { return wideOf(CP_ACP, bytes); }
std::string narrow(std::wstring_view wide) { return bytesOf(CP_ACP, wide); }

// The system's own names of folders, UTF-8 of their UTF-16.
std::wstring fromUtf8(std::string_view text) { return wideOf(CP_UTF8, text); }
std::string toUtf8(std::wstring_view wide) { return bytesOf(CP_UTF8, wide); }

// `path` for the wide-character calls. Up to the length at which making a folder fails
// (MAX_PATH less room for an 8.3 name) it is the path itself; beyond, its full form with
// the "\\?\" prefix, under which Windows takes paths of up to 32767 characters as they are.
std::wstring systemPath(const std::string& path) {
  constexpr DWORD kLongPath = MAX_PATH - 12;
  std::wstring wide = widen(path);
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed <= kLongPath) return wide;
  std::wstring full(needed, L'\0');
  full.resize(::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr));
  if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace

std::wstring wideOf(UINT codePage, std::string_view bytes) {
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0), L'\0');
  ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(),
                        static_cast<int>(wide.size()));
  return wide;
}

std::string bytesOf(UINT codePage, std::wstring_view wide) {
  const int size = static_cast<int>(wide.size());
  std::string bytes(
      ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  ::WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

int openToRead(const std::string& path, int& error) {
  int fd = ::_wopen(systemPath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) error = errno == EACCES && kindOf(path) == Kind::kFolder ? EISDIR : errno;
  return fd;
}

bool measure(int fd, std::int64_t& size, Kind& kind, int& error) {
  struct _stati64 st;
  if (::_fstati64(fd, &st) != 0) {
    error = errno;
    return false;
  }
  size = static_cast<std::int64_t>(st.st_size);
  const unsigned type = st.st_mode & _S_IFMT;
  kind = type == _S_IFREG ? Kind::kFile : type == _S_IFDIR ? Kind::kFolder : Kind::kOther;
  return true;
}

std::int64_t readSome(int fd, void* data, std::size_t size, int& error) {
  int got = ::_read(fd, data, chunk(size));
  if (got < 0) error = errno;
  return got;
}

std::int64_t readAt(int fd, std::int64_t offset, void* data, std::size_t size, int& error) {
  if (::_lseeki64(fd, offset, SEEK_SET) < 0) {
    error = errno;
    return -1;
  }
  return readSome(fd, data, size, error);
}

std::int64_t writeSome(int fd, const void* data, std::size_t size, int& error) {
  int put = ::_write(fd, data, chunk(size));
  if (put < 0) error = errno;
  return put;
}

bool closeFile(int fd, int& error) {
  if (::_close(fd) == 0) return true;
  error = errno;
  return false;
}

int createUnique(std::string& path, int& error) {
  // Lower case and digits only: names that differ in case alone are one name here.
  static const char kTail[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = path.size() - 6; i < path.size(); ++i) path[i] = kTail[random() % 36];
    int fd =
        ::_wopen(systemPath(path).c_str(),
                 _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = errno;
  return -1;
}

// Windows has no nameless files; SafeFile always writes a named temporary file here.
int createHidden(const std::string&, int& error) {
  error = ENOTSUP;
  return -1;
}

bool linkHidden(int, const std::string&, int& error) {
  error = ENOTSUP;
  return false;
}

bool linkHiddenUnique(int, std::string&, int& error) {
  error = ENOTSUP;
  return false;
}

bool replaceFile(const std::string& from, const std::string& to, int& error) {
  if (::MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), MOVEFILE_REPLACE_EXISTING))
    return true;
  error = errnoOf(::GetLastError());
  return false;
}

void removeFile(const std::string& path) { ::_wunlink(systemPath(path).c_str()); }

// Windows gives large pages only to programs with a special privilege: nothing to ask for.
void adviseHugePages(void*, std::size_t) {}

namespace {

// The volume and file index of what `path` names (a folder too), links followed.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = ::CreateFileW(systemPath(path).c_str(), 0, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = ::GetFileInformationByHandle(file, &info);
  ::CloseHandle(file);
  return known;
}

}  // namespace

bool sameEntry(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return fileIdentity(a, first) && fileIdentity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

Kind kindOf(const std::string& path) {
  const std::wstring wide = systemPath(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Kind::kMissing;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return kindOfAttributes(attributes);
  // A link: what it leads to, when it leads anywhere.
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = ::CreateFileW(wide.c_str(), 0, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Kind::kMissing;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = ::GetFileInformationByHandle(file, &info);
  ::CloseHandle(file);
  return known ? kindOfAttributes(info.dwFileAttributes) : Kind::kMissing;
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries, int& error) {
  entries.clear();
  std::string pattern = folder;
  if (!folder.empty() && !isSeparator(folder.back()) && rootLength(folder) < folder.size())
    pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW(systemPath(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return true;  // a drive's empty root folder
    error = errnoOf(code);
    return false;
  }
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    entries.push_back({narrow(name), attributes & FILE_ATTRIBUTE_REPARSE_POINT
                                         ? Kind::kUnknown
                                         : kindOfAttributes(attributes)});
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return true;
}

bool makeFolder(const std::string& path, int& error) {
  if (::_wmkdir(systemPath(path).c_str()) == 0) return true;
  error = errno;
  return false;
}

bool isTerminal(std::FILE* stream) { return ::_isatty(::_fileno(stream)) != 0; }

bool isSeparator(char c) { return c == '/' || c == '\\'; }

const bool kSlashQuestionIsHelp = true;

bool currentFolder(std::string& systemName) {
  const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return false;
  std::wstring folder(needed, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(needed, folder.data());
  if (length == 0 || length >= needed) return false;
  folder.resize(length);
  systemName = toUtf8(folder);
  return true;
}

std::string systemNameOf(const std::string& path) {
  const std::wstring wide = widen(path.empty() ? std::string(".") : path);
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return toUtf8(wide);
  std::wstring full(needed, L'\0');
  full.resize(::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr));
  return toUtf8(full);
}

bool enterFolder(const std::string& systemName, int& error) {
  if (::SetCurrentDirectoryW(fromUtf8(systemName).c_str())) return true;
  error = errnoOf(::GetLastError());
  return false;
}

bool byteNameOf(const std::string& systemName, std::string& bytes) {
  // Read back as the file calls read them: a letter written as its nearest or as "?" reads
  // back as another letter.
  const std::wstring wide = fromUtf8(systemName);
  bytes = narrow(wide);
  return widen(bytes) == wide;
}

std::string shownNameOf(const std::string& systemName) { return narrow(fromUtf8(systemName)); }

std::size_t rootLength(std::string_view path) {
  const char letter = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
  if (path.size() >= 2 && letter >= 'a' && letter <= 'z' && path[1] == ':')
    return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
  return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

std::string errorText(int error, const std::string& path) {
  // Windows refuses a name of more than 255 characters and says no more than that the
  // path was not found, or is not valid.
  if (error == ENOENT || error == EINVAL || error == ENAMETOOLONG) {
    std::size_t part = 0;
    for (wchar_t c : widen(path)) {
      part = c == L'/' || c == L'\\' ? 0 : part + 1;
      if (part > 255) return "a name in the path is too long: Windows allows 255 characters";
    }
  }
  return std::strerror(error);
}

}  // namespace platform::system

namespace platform {

const char kPathSeparator = '\\';

std::uint32_t tickCount() { return ::GetTickCount(); }

}  // namespace platform
