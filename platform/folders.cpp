/*
 * Finds, matches and creates files and folders without regard to ASCII case, and switches the
 * current folder. Lookups try the exact name first and list the folder only when that fails; the
 * listing is sorted, so the same entry wins on each run whatever order the system gives. The
 * system layer reports failures as error numbers, which are passed on or turned into text here.
 * The current folder belongs to the whole process, so a FolderVisit changes what every relative
 * path means until it ends.
 */
#include "platform/folders.h"

#include <algorithm>
#include <cerrno>

#include "platform/file_io.h"
#include "platform/names.h"
#include "platform/system_calls.h"

namespace platform {
namespace {

using system::FolderEntry;
using system::Kind;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folding keeps the length, so names of different size are ruled out before two folded copies are
// built.
bool sameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && foldedName(a) == foldedName(b);
}

// True for a file, or a link to one; asks the file system only when the listing does not say.
bool isFile(const std::string& folder, const FolderEntry& entry) {
  if (entry.kind != Kind::kUnknown) return entry.kind == Kind::kFile;
  return system::kindOf(joinPath(folder, entry.name)) == Kind::kFile;
}

// All entries of `folder` except "." and "..", in byte order of their names.
bool sortedEntries(const std::string& folder, std::vector<FolderEntry>& entries, int& errorNumber) {
  if (!system::listFolder(folder, entries, errorNumber)) return false;
  // Upper case sorts before lower in ASCII, so of "mod", "Mod" and "MOD" a caller that takes the
  // first match gets "MOD".
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

// The name in `entries` of what stands where the folder `name` was to be made: `name`
// itself, else the first entry of its name in any case (where the system matches names
// so), else `name`.
std::string blockingName(const std::vector<FolderEntry>& entries, const std::string& name) {
  for (const FolderEntry& entry : entries)
    if (entry.name == name) return name;
  for (const FolderEntry& entry : entries)
    if (sameNoCase(entry.name, name)) return entry.name;
  return name;
}

}  // namespace

bool isFolder(const std::string& path) { return system::kindOf(path) == Kind::kFolder; }
bool isFile(const std::string& path) { return system::kindOf(path) == Kind::kFile; }
bool sameFolder(const std::string& a, const std::string& b) {
  // Testing `a` alone is enough, as `b` must be the same entry; without it a file compared with
  // itself would pass.
  return isFolder(a) && system::sameEntry(a, b);
}

bool openOutputFolder(const std::string& parent, const std::string& name, std::string& folder,
                      std::string& error) {
  std::string exact = joinPath(parent, name);
  if (isFolder(exact)) {
    folder = exact;
    return true;
  }
  std::vector<FolderEntry> entries;
  int errorNumber = 0;
  // A parent that cannot be listed is no failure yet: creation is still tried, and its result
  // decides.
  if (sortedEntries(parent, entries, errorNumber)) {
    for (const FolderEntry& entry : entries) {
      if (sameNoCase(entry.name, name) && isFolder(joinPath(parent, entry.name))) {
        folder = joinPath(parent, entry.name);
        return true;
      }
    }
  }
  // EEXIST with a folder now in place counts as success, since another process may have made it
  // after the check above.
  if (!system::makeFolder(exact, errorNumber) && !(errorNumber == EEXIST && isFolder(exact))) {
    if (errorNumber == EEXIST)
      error = exact + ": a file named \"" + blockingName(entries, name) +
              "\" stands where the folder " + name + " must go; rename or move it";
    else
      error = exact + ": cannot create the folder: " + system::errorText(errorNumber, exact);
    return false;
  }
  folder = exact;
  return true;
}

std::string findFileAnyCase(const std::string& folder, const std::string& name) {
  const std::string exact = joinPath(folder, name);
  if (isFile(exact)) return exact;
  std::vector<FolderEntry> entries;
  int errorNumber = 0;
  if (sortedEntries(folder, entries, errorNumber)) {
    for (const FolderEntry& entry : entries)
      if (sameNoCase(entry.name, name) && isFile(folder, entry))
        return joinPath(folder, entry.name);
  }
  // An unreadable folder ends here just as a missing file does, so the caller learns of either
  // only on opening the path.
  return exact;
}

bool matchesPattern(const std::string& pattern, const std::string& name) {
  // Iterative glob match with one backtrack point for the last '*'.
  std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    // The star is tested before the literal case; otherwise a "*" in the name would match it as a
    // plain byte and set no backtrack point.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // Lets the last star swallow one more byte and retries after it. For "*a*b" and "xaxxb", the
      // first star takes "x", "a" matches, the second star grows to "xx", then "b" matches.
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
  std::vector<FolderEntry> entries;
  names.clear();
  if (!sortedEntries(folder, entries, errorNumber)) return false;
  // The pattern goes first, so the file system is asked only about names that match; the name is
  // moved out last, after isFile has read it.
  for (FolderEntry& entry : entries)
    if (matchesPattern(pattern, entry.name) && isFile(folder, entry))
      names.push_back(std::move(entry.name));
  return true;
}

std::string fullPathOf(const std::string& path) {
  return system::shownNameOf(system::systemNameOf(path));
}

SystemFolder SystemFolder::current() {
  std::string name;
  return system::currentFolder(name) ? named(std::move(name)) : SystemFolder();
}

SystemFolder SystemFolder::at(const std::string& path) { return named(system::systemNameOf(path)); }

SystemFolder SystemFolder::named(std::string systemName) {
  SystemFolder folder;
  folder.systemName_ = std::move(systemName);
  return folder;
}

std::string SystemFolder::shown() const { return system::shownNameOf(systemName_); }

bool SystemFolder::byteName(std::string& path) const {
  return !empty() && system::byteNameOf(systemName_, path);
}

std::string shownCurrentFolder() {
  const SystemFolder folder = SystemFolder::current();
  return folder.empty() ? "the current folder" : folder.shown();
}

bool enterFolder(const SystemFolder& folder, std::string& reason) {
  // Stands as the reason when `folder` is empty, because the system call is then skipped.
  int errorNumber = ENOENT;
  if (!folder.empty() && system::enterFolder(folder.systemName(), errorNumber)) return true;
  reason = system::errorText(errorNumber, folder.shown());
  return false;
}

// `before_` is filled before the body runs, so it holds the folder to return to; `reason_` stays
// empty on success, which is what entered() reads.
FolderVisit::FolderVisit(const SystemFolder& folder) : before_(SystemFolder::current()) {
  enterFolder(folder, reason_);
}

FolderVisit::~FolderVisit() {
  std::string ignored;
  // Goes back only if the folder was entered. A failed return is dropped, and with an empty
  // `before_` the process stays where it is. Nested visits must end in reverse order.
  if (entered()) enterFolder(before_, ignored);
}

}  // namespace platform
