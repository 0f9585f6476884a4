// The speech core's test fixture: one conversion run on a named file, with everything it
// reported kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console_printer.h"
#include "platform/reporter.h"
#include "spcforge/transcript.h"
#include "speech_core/conversions.h"

namespace testutil {

struct ConversionRun {
  bool ok = false;
  std::string pathAfter;  // the session's pathBuffer after the run
  platform::ReportLog reported{platform::ReportLog::Events::kKept};

  std::vector<std::string> errors() const { return reported.messages(platform::Severity::kError); }
  std::vector<std::string> warnings() const {
    return reported.messages(platform::Severity::kWarning);
  }
  std::vector<std::string> notes() const { return reported.messages(platform::Severity::kNote); }
  // The steps as spcforge's prompt shows them.
  std::string transcript() const { return platform::transcriptOf(reported, spcforge::kTranscript); }
  // Every problem reported, one a line, for assertion messages.
  std::string problems() const {
    std::string all;
    for (const platform::ReportLog::Problem& problem : reported.problems())
      all += problem.message + "\n";
    return all;
  }
};

// Runs `conversion` on the file `name` with `session`. Fails the current test when the
// outcome and the errors disagree: a failed conversion reports errors, a successful one none.
inline ConversionRun runConversion(speech::Conversion conversion, const std::string& name,
                                   speech::SpeechSession& session) {
  ConversionRun run;
  session.pathBuffer = name;
  run.ok = conversion(session, run.reported);
  run.pathAfter = session.pathBuffer;
  EXPECT_EQ(run.errors().empty(), run.ok) << name << ":\n" << run.problems();
  return run;
}

// The same with a fresh session.
inline ConversionRun runConversion(speech::Conversion conversion, const std::string& name) {
  speech::SpeechSession session;
  return runConversion(conversion, name, session);
}

}  // namespace testutil
