// The system's own file and folder calls behind file_io.cpp and folders.cpp, in one form
// per system: platform/posix/ and platform/win32/. Only platform/ uses this header.
//
// Descriptors are the C runtime's. Every file is opened in binary mode (no line-end
// translation, no end at byte 0x1A) and is not passed on to child processes. Names are the
// caller's bytes, taken as the system's byte-name calls take them (on Windows, the "A"
// calls, in the ANSI code page). Error numbers are the C runtime's errno values on every
// system, so that reasons read the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// What a name stands for; kUnknown where a folder listing does not say (kindOf tells).
enum class Kind { kMissing, kFile, kFolder, kOther, kUnknown };

// Opens `path` for reading. Returns the descriptor, or -1 with `error` set (EISDIR when
// `path` is a folder that the system refuses to open).
int openToRead(const std::string& path, int& error);

// Sets `size` and `kind` of the open file `fd`; false with `error` set when it cannot.
bool measure(int fd, std::int64_t& size, Kind& kind, int& error);

// Reads at most `size` bytes at the current position (readAt: at `offset`, the position
// after it unspecified). Returns the count, 0 at the end, or -1 with `error` set.
std::int64_t readSome(int fd, void* data, std::size_t size, int& error);
std::int64_t readAt(int fd, std::int64_t offset, void* data, std::size_t size, int& error);

// Writes at most `size` bytes. Returns the count written, or -1 with `error` set.
std::int64_t writeSome(int fd, const void* data, std::size_t size, int& error);

// Closes `fd`; false with `error` set when the system reports a failed write only now.
bool closeFile(int fd, int& error);

// Creates a new empty file for writing at `path`, whose last six characters (XXXXXX) are
// replaced to make a name that no file has yet. The file gets the permissions of any
// newly created file. Returns the descriptor, or -1 with `error` set.
int createUnique(std::string& path, int& error);

// Creates a new empty file for writing in `folder` ("" for the current folder) that has no
// name yet: it goes when closed unless linkHidden names it first, so a crash leaves nothing
// behind. It gets the permissions of any newly created file. Returns the descriptor, or -1
// with `error` set, also where the system or the file system cannot make such files
// (callers then fall back on createUnique).
int createHidden(const std::string& folder, int& error);

// Names the file `fd` made by createHidden `path`. Fails with EEXIST when `path` names
// something already; the file then stays nameless. linkHiddenUnique instead replaces the
// last six characters (XXXXXX) of `path` to make a name that nothing has yet.
bool linkHidden(int fd, const std::string& path, int& error);
bool linkHiddenUnique(int fd, std::string& path, int& error);

// Puts the file `from` in place of `to` in one step; an existing `to` is replaced.
bool replaceFile(const std::string& from, const std::string& to, int& error);

void removeFile(const std::string& path);

// Asks for huge pages behind the whole 2 MiB pages of the large buffer [data, data+size):
// on first touch, fresh memory otherwise costs more than reading a file into it.
void adviseHugePages(void* data, std::size_t size);

// What `path` names, links followed.
Kind kindOf(const std::string& path);

// True when `a` and `b` both name one existing file or folder (links followed): the same
// device and file number, whatever the spelling (case, "./", "..", a trailing separator).
bool sameEntry(const std::string& a, const std::string& b);

struct FolderEntry {
  std::string name;
  Kind kind;
};

// All entries of `folder` ("" for the current folder) except "." and "..", in the system's
// order; false with `error` set when the folder cannot be read.
bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries, int& error);

// Makes the folder `path`; false with `error` set (EEXIST when the name is taken).
bool makeFolder(const std::string& path, int& error);

// True when `stream` is a terminal (a console window on Windows).
bool isTerminal(std::FILE* stream);

// True for a byte that separates folders in a path: "/", and on Windows also "\".
bool isSeparator(char c);

// True on Windows, where "/?" asks a program for its help.
extern const bool kSlashQuestionIsHelp;

// The length of the part of `path` that names where it starts: "/" on POSIX; on Windows
// also a drive ("C:", "C:\") and "\". 0 for a relative path.
std::size_t rootLength(std::string_view path);

// Folders by the system's own names: bytes on POSIX; on Windows UTF-8 of the UTF-16 name,
// which also spells letters that the ANSI code page of the byte names lacks.
//
// The current folder's full system name; false when it cannot be told.
bool currentFolder(std::string& systemName);
// The full system name of the byte name `path` (counted from the current folder).
std::string systemNameOf(const std::string& path);
// Makes the folder `systemName` the current folder; false with `error` set.
bool enterFolder(const std::string& systemName, int& error);
// `systemName` as a byte name: exact, or false where a letter cannot be spelt in bytes.
bool byteNameOf(const std::string& systemName, std::string& bytes);
// `systemName` as messages show it: a byte name, letters the ANSI code page lacks as their
// nearest or "?".
std::string shownNameOf(const std::string& systemName);

// Why a call on `path` failed with `error`: the system's text; on Windows a name too long
// for the system says so.
std::string errorText(int error, const std::string& path);

}  // namespace platform::system
