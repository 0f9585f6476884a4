// The reporter of the console programs.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/command_line.h"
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
//
// An `out` that is not a terminal (a file, a pipe) gets a buffer of kOutBuffer bytes, so
// that a big conversion's many progress lines leave in few writes; a terminal keeps its
// line buffering and shows each line as it comes. Construct the first ConsoleReporter of
// `out` before anything is written to it.
class ConsoleReporter : public Reporter {
 public:
  static constexpr std::size_t kOutBuffer = std::size_t{1} << 20;

  ConsoleReporter(std::FILE* out, std::FILE* err, const char* problemEnd)
      : out_(out), err_(err), problemEnd_(problemEnd) {
    static char buffer[kOutBuffer];
    static std::FILE* buffered = nullptr;  // the one stream the buffer serves, for the whole run
    if (buffered == nullptr && !isTerminal(out)) {
      buffered = out;
      std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    }
  }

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
