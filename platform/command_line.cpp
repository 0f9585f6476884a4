/*
 * Turns argv into options, arguments and values, and answers the cases that need no work from the
 * program. runProgram chooses first, by the number and look of the words, between the form without
 * arguments, the file form and the command line. The last goes through startCommandLine, which
 * parses and ends the run with a status for help, version or a usage error; nullopt lets the
 * caller's function run on the filled CommandLine. The parser prints nothing itself: it hands up a
 * problem text, which usageError prints.
 */
#include "platform/command_line.h"

#include <algorithm>

#include "platform/file_io.h"
#include "platform/standard_streams.h"
#include "platform/system_calls.h"

namespace platform {

const std::string_view kToolkitVersion = TOOLKIT_VERSION;

namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
// What Windows users type for a program's help (system::kSlashQuestionIsHelp).
constexpr std::string_view kWindowsHelpWord = "/?";

// Writes by length, because a view of one usage form is cut out of a longer text and has no null
// at its end.
void put(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// "usage: <name> <form>" for the first form, "   or: <name> <form>" for each other.
void putUsage(const ProgramInfo& info, std::FILE* stream) {
  std::string_view forms = info.usage;
  for (bool first = true; !forms.empty(); first = false) {
    // Without a line feed find gives npos, which min turns into the rest of the text. For "[-q]
    // FILE...\n--all [FOLDER]" end is 12, then 14 for the last form, where the same clamp below
    // keeps remove_prefix within the view.
    const std::size_t end = std::min(forms.find('\n'), forms.size());
    put(stream, first ? "usage: " : "   or: ");
    put(stream, info.name);
    put(stream, " ");
    put(stream, forms.substr(0, end));
    put(stream, "\n");
    forms.remove_prefix(std::min(end + 1, forms.size()));
  }
}

}  // namespace

bool CommandLine::has(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

std::string CommandLine::value(std::string_view option) const {
  for (const auto& [name, value] : values)
    if (name == option) return value;
  return {};
}

std::optional<CommandLine> parseCommandLine(const ProgramInfo& info, int argc,
                                            const char* const* argv, std::string& problem) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!optionsEnded && system::kSlashQuestionIsHelp && word == kWindowsHelpWord) {
      // Tested before the argument case, which would otherwise take this word since it has no "-";
      // stored as --help, it needs no case of its own later.
      line.options.emplace_back(kHelpOption);
    } else if (optionsEnded || word.size() < 2 || word[0] != '-') {
      // Also takes "-" alone and an empty word; the size test comes before word[0], which an empty
      // word does not have.
      line.arguments.push_back(nativeSeparators(std::string(word)));
    } else if (word == "--") {
      optionsEnded = true;
    } else if (const auto valueOption = std::find_if(
                   info.valueOptions.begin(), info.valueOptions.end(),
                   [&](std::string_view o) {
                     // The character behind the name must be "=": "--original=x" matches
                     // "--original", but "--originals" does not and ends as an unknown option.
                     return word == o || (word.size() > o.size() && word.substr(0, o.size()) == o &&
                                          word[o.size()] == '=');
                   });
               valueOption != info.valueOptions.end()) {
      const std::string name(*valueOption);
      std::string value;
      if (word.size() > name.size()) {
        value = word.substr(name.size() + 1);
      } else if (i + 1 < argc) {
        // The next word is the value whatever it looks like, even "-q" or "--"; advancing i keeps
        // it from being parsed again.
        value = argv[++i];
      }
      if (value.empty()) {
        problem = "option '" + name + "' needs a value";
        return std::nullopt;
      }
      // Empty values were refused above, so a value found here means that the option came earlier.
      if (!line.value(name).empty()) {
        problem = "option '" + name + "' is given twice";
        return std::nullopt;
      }
      line.values.emplace_back(name, nativeSeparators(value));
    } else if (word == kHelpOption || word == kVersionOption ||
               std::find(info.options.begin(), info.options.end(), word) != info.options.end()) {
      line.options.emplace_back(word);
    } else {
      problem = "unknown option '" + std::string(word) + "'";
      return std::nullopt;
    }
  }
  return line;
}

std::optional<int> startCommandLine(const ProgramInfo& info, int argc, const char* const* argv,
                                    CommandLine& line, std::FILE* out, std::FILE* err) {
  std::string problem;
  std::optional<CommandLine> parsed = parseCommandLine(info, argc, argv, problem);
  if (!parsed) return usageError(info, problem, err);
  line = std::move(*parsed);
  // Reached only when the whole line parsed, so --help beside an unknown option is still a usage
  // error; with both options given, --help wins over --version.
  if (line.has(kHelpOption)) {
    putUsage(info, out);
    put(out, "\n");
    put(out, info.help);
    put(out,
        "\nExit status: 0 when everything went through, 1 when anything failed,\n"
        "2 for a usage error (nothing was done).\n");
    return kExitOk;
  }
  if (line.has(kVersionOption)) {
    std::fprintf(out, "%.*s %.*s\n", static_cast<int>(info.name.size()), info.name.data(),
                 static_cast<int>(kToolkitVersion.size()), kToolkitVersion.data());
    return kExitOk;
  }
  return std::nullopt;
}

bool onlyFileNames(int argc, const char* const* argv) {
  // An empty word counts as a plain name, since argv[i][0] is then its terminating null.
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-' || (system::kSlashQuestionIsHelp && argv[i] == kWindowsHelpWord))
      return false;
  return argc > 1;
}

int runProgram(const ProgramInfo& info, int argc, const char* const* argv,
               const std::function<int(const CommandLine& line)>& withArguments,
               const std::function<int()>& withoutArguments,
               const std::function<int(const std::vector<std::string>& files)>& withFiles) {
  // Declared first so that it outlives whichever function runs below.
  ConsoleStreams streams;
  if (argc <= 1) return withoutArguments();
  // Must come before reachUser, as the file form leaves the streams alone; an empty withFiles
  // tests false and sends file names on to the parser.
  if (withFiles && onlyFileNames(argc, argv))
    return withFiles(std::vector<std::string>(argv + 1, argv + argc));
  streams.reachUser();
  CommandLine line;
  if (std::optional<int> status = startCommandLine(info, argc, argv, line, stdout, stderr))
    return *status;
  return withArguments(line);
}

int usageError(const ProgramInfo& info, std::string_view problem, std::FILE* err) {
  std::fprintf(err, "%.*s: %.*s\n", static_cast<int>(info.name.size()), info.name.data(),
               static_cast<int>(problem.size()), problem.data());
  putUsage(info, err);
  std::fprintf(err, "Try '%.*s --help' for more.\n", static_cast<int>(info.name.size()),
               info.name.data());
  return kExitUsage;
}

bool enterFolder(std::string_view program, const std::string& folder, std::FILE* err) {
  int error = 0;
  if (system::enterFolder(system::systemNameOf(folder), error)) return true;
  std::fprintf(err, "%.*s: cannot enter the folder %s: %s\n", static_cast<int>(program.size()),
               program.data(), folder.c_str(), system::errorText(error, folder).c_str());
  return false;
}

}  // namespace platform
