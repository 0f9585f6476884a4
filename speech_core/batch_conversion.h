// The conversions of a batch: named files, or every file of the current folder, converted
// on all cores, with what each reported passed on in the order of the files; and the
// command-line forms of spcforge and spcdesk that run them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/reporter.h"
#include "speech_core/conversions.h"

namespace speech {

// One file's conversion in a batch, held for its place in the order.
struct ConvertedFile {
  bool ok = false;
  // The session's pathBuffer and differingFiles after the conversion.
  std::string pathAfter;
  std::vector<DifferingFile> differingFiles;
  // Everything it reported, its steps too.
  platform::ReportLog reported{platform::ReportLog::Events::kKept};
};

// Converts each of `names` with `conversion` on as many threads as there are cores, each
// in a session of its own that has `settings` and one OutputFolders for the whole batch. Calls
// `deliver(i, file)` on the calling thread for i = 0, 1, 2, ... in turn, each as soon as file i is
// converted: a run prints what a one-file-at-a-time run prints. Files whose outputs could meet
// (names alike but for the case of any letter or the last three characters) are converted one after
// another in their order.
void convertInOrder(Conversion conversion, const std::vector<std::string>& names,
                    const ConversionSettings& settings,
                    const std::function<void(std::size_t index, ConvertedFile& file)>& deliver);

// Converts each of `names` as convertInOrder does, passing each on to `report` between its
// fileStarted() and fileFinished().
void convertFiles(Conversion conversion, const std::vector<std::string>& names,
                  platform::Reporter& report, const ConversionSettings& settings = {});

// Converts every file of the current folder that matches `pattern` ("*.txt", "*.spc") in
// byte order. A folder that cannot be read, or holds no such file, is reported as an error
// naming it as `shownName`.
void convertFolder(Conversion conversion, const std::string& pattern, const std::string& shownName,
                   platform::Reporter& report, const ConversionSettings& settings = {});

// What a command-line form of spcforge or spcdesk converts.
struct BatchCommand {
  Conversion conversion;
  // Empty: the files that `arguments` name. Else every file that matches it ("*.txt") of
  // the one folder that `arguments` names, or of the current folder.
  std::string folderPattern;
  std::vector<std::string> arguments;
  bool quiet = false;  // -q: no progress lines
  // --check, --replace, --original, --as-written, --charset; a relative original folder is taken
  // from the current folder at the start.
  ConversionSettings settings;
};

// The options of the text-to-SPC forms that ask for ConversionSettings, and their help lines.
constexpr const char* kOriginalOption = "--original";
constexpr const char* kAsWrittenOption = "--as-written";
constexpr const char* kCharsetOption = "--charset";
constexpr const char* kReplaceOption = "--replace";  // of the SPC-to-text forms
constexpr const char* kConversionOptionsHelp =
    "  --original FOLDER      the original SPC files lie in FOLDER (default: beside each\n"
    "                         text); a text must agree with its original but for the texts\n"
    "  --as-written           convert the text's structure as it stands, where it differs\n"
    "                         from the original or the game would misread it (warnings)\n"
    "  --charset NAME         the game's character set (CP1252, CP949, SHIFT_JIS, ...):\n"
    "                         letters saved as UTF-8 are written in it\n";

// The settings that `line` gives: --check, --replace, --original, --as-written and --charset.
ConversionSettings settingsOf(const platform::CommandLine& line);

// Runs `command` for the program `program`, reporting to a BatchPrinter on `err`, and
// returns the exit status after the summary line; a folder that cannot be entered ends it
// at once, with 1 (platform::enterFolder says why).
int runBatchCommand(std::string_view program, const BatchCommand& command, std::FILE* err);

}  // namespace speech
