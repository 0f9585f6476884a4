// txtmerge: joins the numbered pieces 0000.txt, 0001.txt, ... of the current folder back
// into speech text files in the folder "text". Progress goes to standard output, errors,
// warnings and notes to standard error; the exit status is 1 when anything failed.
#include <cstdio>
#include <string_view>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/piece_walk.h"
#include "piece_joiner/run_state.h"
#include "platform/reporter.h"

namespace {

// Progress text on standard output as it comes; each problem on standard error as
// "\nError: <file>: <reason>" (or "\nWarning: ", "\nNote: "), behind all progress so far.
class ConsoleReporter : public platform::Reporter {
 public:
  void progress(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }

 protected:
  void onProblem(platform::Severity severity, std::string_view message) override {
    const char* label = severity == platform::Severity::kError     ? "Error"
                        : severity == platform::Severity::kWarning ? "Warning"
                                                                   : "Note";
    std::fflush(stdout);
    std::fprintf(stderr, "\n%s: %.*s", label, static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
  }
};

}  // namespace

int main() {
  ConsoleReporter reporter;
  for (std::string_view text : joiner::kBannerTexts) reporter.progress(text);
  std::fflush(stdout);
  // Only the first character counts: "yes" goes on, a bare Enter is a line feed.
  int answer = std::getchar();

  joiner::RunState state;
  state.stopRun = answer != 'y' && answer != 'Y';
  joiner::joinPieces(state, reporter);
  std::fflush(stdout);
  return reporter.count(platform::Severity::kError) > 0 ? 1 : 0;
}
