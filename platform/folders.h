// Folder creation and folder search.
//
// Names are matched without regard to ASCII case, as the game's tools expect: an existing
// folder "MOD" serves where the toolkit asks for "mod", and "*.txt" matches "A.TXT".
#pragma once

#include <string>
#include <vector>

namespace platform {

// Makes sure a folder named `name` (any case) exists in `parent` ("" for the current
// folder) and sets `folder` to the path to use. An existing folder is used as it is; the
// exact name is preferred, else the first match in byte order. Otherwise `name` is created.
// Fails with "<path>: <reason>" when the folder cannot be made, and with "<path>: a file
// named "<its name>" stands where the folder <name> must go; rename or move it" when a
// file (or anything but a folder) holds the name.
bool openOutputFolder(const std::string& parent, const std::string& name, std::string& folder,
                      std::string& error);

// True when `path` names a folder, links followed.
bool isFolder(const std::string& path);
// True when `path` names a file, links followed.
bool isFile(const std::string& path);
// True when `a` and `b` both name one existing folder, however spelt.
bool sameFolder(const std::string& a, const std::string& b);

// True when `name` matches `pattern` ('*' any run, '?' any one byte), ASCII case ignored.
bool matchesPattern(const std::string& pattern, const std::string& name);

// Sets `names` to the bare names of the files (not folders) in `folder` ("" for the
// current folder) that match `pattern`, in byte order. Returns false with `errorNumber`
// set to the system's error number when the folder cannot be read.
bool searchFolder(const std::string& folder, const std::string& pattern,
                  std::vector<std::string>& names, int& errorNumber);

// The path of the file named `name` (any case) in `folder` ("" for the current folder):
// the exact name when such a file exists, else the first match in byte order, else the
// exact name (which then names no file, for the caller's "cannot open" to name).
std::string findFileAnyCase(const std::string& folder, const std::string& name);

// The error number that a search reports when it finds no match at all.
constexpr int kNoMatchError = 2;

// The full path of `path` (counted from the current folder), as messages name it.
std::string fullPathOf(const std::string& path);

// A folder by the name the system itself gives it. On Windows that is its UTF-16 name, which
// also spells letters outside the ANSI code page, where the byte names that every other call
// here takes cannot: such a folder can still be entered (FolderVisit), and its files reached
// by byte names relative to it.
class SystemFolder {
 public:
  SystemFolder() = default;  // none

  // The current folder; none when the system cannot tell it.
  static SystemFolder current();
  // The folder at the byte name `path`, made full from the current folder.
  static SystemFolder at(const std::string& path);
  // The folder of the system's own name `systemName` (UTF-8 on Windows), as the window
  // layer's dialogs give it.
  static SystemFolder named(std::string systemName);

  bool empty() const { return systemName_.empty(); }
  const std::string& systemName() const { return systemName_; }
  // Its full path as messages and titles show it; on Windows in the ANSI code page, with
  // the letters it lacks as their nearest or "?".
  std::string shown() const;
  // Its full path as a byte name that the file calls take; false when it has none (on
  // Windows, a letter outside the ANSI code page).
  bool byteName(std::string& path) const;

 private:
  std::string systemName_;
};

// The current folder's full path as messages name it; "the current folder" when the system
// cannot tell it.
std::string shownCurrentFolder();

// Makes `folder` the current folder. Fails with `reason` set to the system's words for why
// ("No such file or directory"), for the caller's message to name the folder.
bool enterFolder(const SystemFolder& folder, std::string& reason);

// While it lives, `folder` is the current folder (when it could be entered: entered());
// the folder that was current before comes back at its end.
class FolderVisit {
 public:
  explicit FolderVisit(const SystemFolder& folder);
  ~FolderVisit();
  FolderVisit(const FolderVisit&) = delete;
  FolderVisit& operator=(const FolderVisit&) = delete;

  bool entered() const { return reason_.empty(); }
  // Why it could not be entered (enterFolder's reason).
  const std::string& reason() const { return reason_; }

 private:
  SystemFolder before_;
  std::string reason_;
};

}  // namespace platform
