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
// in a session of its own: a copy of `settings` (what the front end chose: writeNothing,
// earlierFiles) with one OutputFolders for the whole batch. Calls `deliver(i, file)` on the
// calling thread for i = 0, 1, 2, ... in turn, each as soon as file i is converted: a run
// prints what a one-file-at-a-time run prints. Files whose outputs could meet (names alike
// but for the case of any letter or the last three characters) are converted one after
// another in their order.
void convertInOrder(Conversion conversion, const std::vector<std::string>& names,
                    const SpeechSession& settings,
                    const std::function<void(std::size_t index, ConvertedFile& file)>& deliver);

// Converts each of `names` as convertInOrder does, passing each on to `report` between its
// fileStarted() and fileFinished().
void convertFiles(Conversion conversion, const std::vector<std::string>& names,
                  platform::Reporter& report, const SpeechSession& settings = {});

// Converts every file of the current folder that matches `pattern` ("*.txt", "*.spc") in
// byte order. A folder that cannot be read, or holds no such file, is reported as an error
// naming it as `shownName`.
void convertFolder(Conversion conversion, const std::string& pattern, const std::string& shownName,
                   platform::Reporter& report, const SpeechSession& settings = {});

// What a command-line form of spcforge or spcdesk converts.
struct BatchCommand {
  Conversion conversion;
  // Empty: the files that `arguments` name. Else every file that matches it ("*.txt") of
  // the one folder that `arguments` names, or of the current folder.
  std::string folderPattern;
  std::vector<std::string> arguments;
  bool quiet = false;         // -q: no progress lines
  bool writeNothing = false;  // --check
  bool replace = false;       // --replace: SPC to TXT replaces earlier files of other contents
};

// Runs `command` for the program `program`, reporting to a BatchPrinter on `err`, and
// returns the exit status after the summary line; a folder that cannot be entered ends it
// at once, with 1 (platform::enterFolder says why).
int runBatchCommand(std::string_view program, const BatchCommand& command, std::FILE* err);

}  // namespace speech
