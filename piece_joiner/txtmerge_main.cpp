// txtmerge: joins the numbered pieces 0000.txt, 0001.txt, ... of the current folder back
// into speech text files in the folder "text". Progress goes to standard output, errors,
// warnings and notes to standard error; the exit status is 1 when anything failed.
#include <cstdio>
#include <string_view>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/piece_walk.h"
#include "piece_joiner/run_state.h"
#include "platform/console_reporter.h"

int main() {
  // Each problem ends without a line feed: the next line starts with one.
  platform::ConsoleReporter reporter(stdout, stderr, "");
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
