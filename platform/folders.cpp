#include "platform/folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_io.h"

namespace platform {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Entry {
  std::string name;
  unsigned char type;  // as readdir gives it; DT_UNKNOWN where the file system does not say
};

// True for a file, or a link to one; asks the file system only when the entry does not say.
bool isFile(const std::string& folder, const Entry& entry) {
  if (entry.type == DT_REG) return true;
  if (entry.type != DT_UNKNOWN && entry.type != DT_LNK) return false;
  struct stat st;
  return ::stat(joinPath(folder, entry.name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// All entries of `folder` except "." and "..", in byte order of their names.
bool listFolder(const std::string& folder, std::vector<Entry>& entries, int& errorNumber) {
  entries.clear();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    errorNumber = errno;
    return false;
  }
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    entries.push_back({entry->d_name, entry->d_type});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return true;
}

}  // namespace

bool openOutputFolder(const std::string& parent, const std::string& name, std::string& folder,
                      std::string& error) {
  std::string exact = joinPath(parent, name);
  if (isFolder(exact)) {
    folder = exact;
    return true;
  }
  std::vector<Entry> entries;
  int errorNumber = 0;
  if (listFolder(parent, entries, errorNumber)) {
    for (const Entry& entry : entries) {
      if (sameNoCase(entry.name, name) && isFolder(joinPath(parent, entry.name))) {
        folder = joinPath(parent, entry.name);
        return true;
      }
    }
  }
  if (::mkdir(exact.c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(exact))) {
    error = exact + ": cannot create the folder: " + std::strerror(errno);
    return false;
  }
  folder = exact;
  return true;
}

std::string findFileAnyCase(const std::string& folder, const std::string& name) {
  const std::string exact = joinPath(folder, name);
  struct stat st;
  if (::stat(exact.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return exact;
  std::vector<Entry> entries;
  int errorNumber = 0;
  if (listFolder(folder, entries, errorNumber)) {
    for (const Entry& entry : entries)
      if (sameNoCase(entry.name, name) && isFile(folder, entry)) return joinPath(folder, entry.name);
  }
  return exact;
}

bool matchesPattern(const std::string& pattern, const std::string& name) {
  // Iterative glob match with one backtrack point for the last '*'.
  std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool searchFolder(const std::string& folder, const std::string& pattern,
                  std::vector<std::string>& names, int& errorNumber) {
  std::vector<Entry> entries;
  names.clear();
  if (!listFolder(folder, entries, errorNumber)) return false;
  for (Entry& entry : entries)
    if (matchesPattern(pattern, entry.name) && isFile(folder, entry)) names.push_back(std::move(entry.name));
  return true;
}

}  // namespace platform
