/*
 * Runs one conversion over a list of files, given outright or found by searching the current
 * folder, and books each file's outcome in a batch report. The folder form ends in the list form,
 * so both use one session per batch.
 */
#include "console_converter/batch_conversion.h"

#include <cstring>

#include "platform/folders.h"

namespace console {

void convertFiles(Conversion conversion, const std::vector<std::string>& names, platform::BatchReport& report,
                  bool writeNothing) {
  speech::SpeechSession session;
  session.writeNothing = writeNothing;
  for (std::size_t i = 0; i < names.size(); ++i) {
    report.startFile(i, names.size(), names[i]);
    // The conversion takes its input name from the session, which outlives the file, so the name
    // is set anew each time.
    session.pathBuffer = names[i];
    report.endFile(conversion(session, report));
  }
}

void convertFolder(Conversion conversion, const std::string& pattern, const std::string& shownName,
                   platform::BatchReport& report, bool writeNothing) {
  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", pattern, names, errorNumber))
    report.error(shownName + ": the folder cannot be read: " + std::string(std::strerror(errorNumber)));
  else if (names.empty())
    report.error(shownName + ": no " + pattern + " file in the folder");
  else
    convertFiles(conversion, names, report, writeNothing);
}

}  // namespace console
