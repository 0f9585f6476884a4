// Test support shared by every test and benchmark: a private working folder, whole-file
// reads and writes that bypass the code under test, and running a program as a process.
// The parts that differ by system are in testutil_posix.cpp and testutil_windows.cpp.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testutil {

using Bytes = std::vector<unsigned char>;

inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Writes `bytes` as the whole content of `path`; false when that failed.
bool writeFile(const std::filesystem::path& path, std::string_view bytes);
bool writeFile(const std::filesystem::path& path, const Bytes& bytes);

// The whole content of `path` (empty when it cannot be read).
Bytes readFile(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);
// Everything written to `stream` (a temporary file), read back from its start.
std::string streamContents(std::FILE* stream);

// The bytes of the last name in `path` as the programs see them: on Windows in the ANSI
// code page (std::filesystem gives UTF-8 there).
std::string fileNameOf(const std::filesystem::path& path);

// `path`, written with "/", as the programs make and show it: with the system's separator,
// "\" on Windows, for each "/".
std::string shownPath(std::string path);

// How a message names the folder where a missing file was looked for: " (looked in
// <folder>)", the folder's full path (default: the current folder).
std::string lookedIn(const std::filesystem::path& folder = ".");

// `arg` as one argument of a Windows command line, quoted as the C runtime splits a command
// line into its arguments.
std::string quoteArgument(const std::string& arg);

// The names of the entries in `folder`, in byte order.
std::vector<std::string> listFolder(const std::filesystem::path& folder);

// Name -> content of every entry in `folder`; a folder shows as "<folder>".
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder);

// True when the file system of the current folder keeps names that differ only in case
// apart (Windows does not): fixtures with both A.TXT and a.txt need it.
bool caseSensitiveFileNames();

// Removes the environment variable `name` from this process and the programs it starts.
void unsetEnvironment(const char* name);

// True when the tests run as Windows programs under Wine, whose file system differs from
// Windows' where Linux shows through (file and folder times): a test of such a thing
// skips itself there and says why.
bool runningUnderWine();

// False where a process cannot remove its own current folder (Windows): a test of what a
// program does in a folder that is gone skips itself there.
bool currentFolderRemovable();

// A fresh folder under the system's temporary folder, made the current folder (the
// programs work on fixed names there). The previous current folder comes back and the
// temporary one is removed with everything in it on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when the program did not exit normally
};

// Where a program's standard error goes: a pipe, or a terminal of its own (a
// pseudo-terminal; only where terminalsAvailable()), as on a user's screen.
enum class ErrorStream { kPipe, kTerminal };

bool terminalsAvailable();

// Runs `program` with `args` in the current folder, `input` on its standard input, and
// collects its standard output, standard error and exit status. On Windows the program's
// text-mode line ends ("\r\n" for each "\n" it wrote) come back as "\n", and a program
// named by a path that begins with "/" lies on the drive of the folder the test started in.
// A program that ends without reading all of its input has simply not read the rest: the
// test goes on whatever its own handling of SIGPIPE, and the program starts with the
// signals as a user's shell gives them (SIGPIPE at its default action, none blocked).
// With ErrorStream::kTerminal, `err` is what the program showed on its terminal.
ProcessResult runProcess(const std::string& program, const std::string& input,
                         const std::vector<std::string>& args = {},
                         ErrorStream errorStream = ErrorStream::kPipe);

}  // namespace testutil
