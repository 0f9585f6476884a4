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

}  // namespace platform
