// The command-line forms of the toolkit's programs: one small parser of options and
// arguments, and the texts every program prints for --help, --version and a usage error.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The toolkit's version, from the build (CMake's project version); every program's --version
// prints it.
extern const std::string_view kToolkitVersion;

// The exit statuses of every program's command-line forms.
constexpr int kExitOk = 0;      // everything went through
constexpr int kExitFailed = 1;  // anything failed
constexpr int kExitUsage = 2;   // the command line was wrong; nothing was done

// What a program says about its command line.
struct ProgramInfo {
  std::string_view name;   // "spcforge"
  std::string_view usage;  // the forms after the name, one a line: "[-q] FILE..."
  std::string_view help;   // what it does, its options, an example (printed after the usage)
  std::vector<std::string_view> options;  // accepted besides --help and --version
  // Options that take a value, as "--name VALUE" or "--name=VALUE".
  std::vector<std::string_view> valueOptions = {};
};

// A parsed command line: the options given and the other arguments, each in order.
struct CommandLine {
  std::vector<std::string> options;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> values;  // value options with their values

  bool has(std::string_view option) const;
  // The value given to `option`; empty when it was not given.
  std::string value(std::string_view option) const;
};

// Parses argv[1..argc-1]. A word that starts with "-" (but "-" alone) is an option until a
// "--", after which every word is an argument; --help and --version are always known, and
// on Windows "/?" is --help. Arguments and values name paths, with "/" read as the system's
// separator (nativeSeparators).
// Returns nullopt with `problem` set ("unknown option '-x'") for an option not in
// `info.options` or `info.valueOptions`, for a value option without its value or given twice.
std::optional<CommandLine> parseCommandLine(const ProgramInfo& info, int argc,
                                            const char* const* argv, std::string& problem);

// Parses as above and handles what every program does alike: --help prints the usage and
// help on `out`, --version the name and version, a usage error `problem`, the usage and a
// hint on `err`. Returns the exit status when the program ends there, else nullopt with
// `line` set.
std::optional<int> startCommandLine(const ProgramInfo& info, int argc, const char* const* argv,
                                    CommandLine& line, std::FILE* out, std::FILE* err);

// True when argv[1..argc-1] are one or more plain names, none starting with "-" (nor "/?"
// on Windows): the files that Explorer hands a program dropped onto its icon or sent to it.
bool onlyFileNames(int argc, const char* const* argv);

// The main of every program: with arguments, handles them as startCommandLine does and
// runs `withArguments` on the command line, its standard streams made sure of
// (ConsoleStreams::reachUser); without, runs `withoutArguments` (the program's prompt or
// window). With `withFiles` (a window program's), a command line of file names only
// (onlyFileNames) runs withFiles(names) instead, with the streams left as they are: no
// console is opened. A console of the program's own stays open until Enter at the end
// (ConsoleStreams). Returns the exit status.
int runProgram(const ProgramInfo& info, int argc, const char* const* argv,
               const std::function<int(const CommandLine& line)>& withArguments,
               const std::function<int()>& withoutArguments,
               const std::function<int(const std::vector<std::string>& files)>& withFiles = {});

// Prints "<name>: <problem>", the usage and a hint on `err`; returns kExitUsage.
int usageError(const ProgramInfo& info, std::string_view problem, std::FILE* err);

// Makes `folder` the current folder; prints why not on `err` and returns false when it
// cannot.
bool enterFolder(std::string_view program, const std::string& folder, std::FILE* err);

}  // namespace platform
