// The reporter of the console programs.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/reporter.h"

namespace platform {

// "Error", "Warning" or "Note": the word in front of a problem on the console.
inline const char* severityLabel(Severity severity) {
  switch (severity) {
    case Severity::kError: return "Error";
    case Severity::kWarning: return "Warning";
    case Severity::kNote: return "Note";
  }
  return "";
}

// Progress text on `out` as it comes; each problem on `err` as "\n<label>: <message>",
// followed by `problemEnd`, after `out` is flushed so that it lands behind the progress
// before it. `err` is flushed after each problem.
class ConsoleReporter : public Reporter {
 public:
  ConsoleReporter(std::FILE* out, std::FILE* err, const char* problemEnd)
      : out_(out), err_(err), problemEnd_(problemEnd) {}

  void progress(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), out_); }

 protected:
  void onProblem(Severity severity, std::string_view message) override {
    std::fflush(out_);
    std::fprintf(err_, "\n%s: %.*s%s", severityLabel(severity), static_cast<int>(message.size()),
                 message.data(), problemEnd_);
    std::fflush(err_);
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
  const char* problemEnd_;
};

}  // namespace platform
