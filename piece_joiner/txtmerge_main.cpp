// txtmerge: joins the numbered pieces 0000.txt, 0001.txt, ... of the current folder back
// into speech text files in the folder "text". Progress goes to standard output, errors to
// standard error; the exit status is 1 when anything failed.
#include <cstdio>
#include <string_view>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/piece_walk.h"
#include "piece_joiner/run_state.h"

namespace {

void show(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void showError(std::string_view message) {
  std::fflush(stdout);
  std::fprintf(stderr, "\nError: %.*s", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

}  // namespace

int main() {
  for (std::string_view text : joiner::kBannerTexts) show(text);
  std::fflush(stdout);
  // Only the first character counts: "yes" goes on, a bare Enter is a line feed.
  int answer = std::getchar();

  joiner::RunState state;
  state.stopRun = answer != 'y' && answer != 'Y';
  state.progress = show;
  state.problem = showError;
  joiner::joinPieces(state);
  std::fflush(stdout);
  return state.failed ? 1 : 0;
}
