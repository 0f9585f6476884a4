// The conversions of the programs' command-line forms: named files, or every file of the
// current folder, each counted in a platform::BatchReport.
#pragma once

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "speech_core/conversions.h"

namespace console {

using Conversion = bool (*)(speech::SpeechSession&, platform::Reporter&);

// Converts each of `names` in order with `conversion` (speech::spcToText or
// speech::textToSpc), one session for them all as the prompt's "*" has. With
// `writeNothing`, textToSpc only reads and reports.
void convertFiles(Conversion conversion, const std::vector<std::string>& names, platform::BatchReport& report,
                  bool writeNothing = false);

// Converts every file of the current folder that matches `pattern` ("*.txt", "*.spc") in
// byte order. A folder that cannot be read, or holds no such file, is reported as an error
// naming it as `shownName`.
void convertFolder(Conversion conversion, const std::string& pattern, const std::string& shownName,
                   platform::BatchReport& report, bool writeNothing = false);

}  // namespace console
