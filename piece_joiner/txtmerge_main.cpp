// txtmerge: joins the numbered pieces 0000.txt, 0001.txt, ... of the current folder back
// into speech text files in the folder "text". Without arguments it asks first; progress
// goes to standard output, errors, warnings and notes to standard error. With arguments it
// joins without asking and reports on standard error only. The exit status is 1 when
// anything failed.
#include <cstdio>
#include <string_view>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/piece_folder.h"
#include "platform/command_line.h"
#include "platform/console_reporter.h"

namespace {

const platform::ProgramInfo kProgram{
    "txtmerge",
    "[-q] [--yes] [FOLDER]",
    "Joins the numbered pieces 0000.txt, 0001.txt, ... of FOLDER (default: the current\n"
    "folder) into speech text files in its folder \"text\", without asking. Errors,\n"
    "warnings and notes go to standard error, and the run ends with a summary line there.\n"
    "\n"
    "  FOLDER     the folder of the pieces\n"
    "  --yes      join without asking (any argument does)\n"
    "  -q         no progress lines (they are shown only on a terminal)\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Without arguments the program asks before it joins.\n"
    "\n"
    "Example:\n"
    "  txtmerge --yes \"pieces/chapter 1\"\n",
    {"-q", "--yes"},
};

// Counts each output file the joiner writes ("Writing file to..." in its progress) as one
// file of the batch, failed when an error was reported while it was being written.
class JoinReport : public platform::BatchReport {
 public:
  using BatchReport::BatchReport;

  void progress(std::string_view text) override {
    if (!text.starts_with(joiner::kWritingText)) return;
    finishFile();
    startFile(files_++, 0, text.substr(joiner::kWritingText.size()));
    errorsAtStart_ = count(platform::Severity::kError);
  }

  // Counts the file being written, if any.
  void finishFile() {
    if (files_ > counted_) endFile(count(platform::Severity::kError) == errorsAtStart_);
    counted_ = files_;
  }

 private:
  std::size_t files_ = 0;
  std::size_t counted_ = 0;
  int errorsAtStart_ = 0;
};

int runCommandLine(int argc, char** argv) {
  platform::CommandLine line;
  if (std::optional<int> status = platform::startCommandLine(kProgram, argc, argv, line, stdout, stderr))
    return *status;
  if (line.arguments.size() > 1) return platform::usageError(kProgram, "one folder at most", stderr);
  if (!line.arguments.empty() && !platform::enterFolder(kProgram.name, line.arguments[0], stderr))
    return platform::kExitFailed;

  JoinReport report(kProgram.name, stderr, !line.has("-q") && platform::isTerminal(stderr));
  joiner::joinPieceFiles("", true, report);
  report.finishFile();
  return report.summary();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return runCommandLine(argc, argv);
  // Each problem ends without a line feed: the next line starts with one.
  platform::ConsoleReporter reporter(stdout, stderr, "");
  for (std::string_view text : joiner::kBannerTexts) reporter.progress(text);
  std::fflush(stdout);
  // Only the first character counts: "yes" goes on, a bare Enter is a line feed.
  int answer = std::getchar();

  joiner::joinPieceFiles("", answer == 'y' || answer == 'Y', reporter);
  std::fflush(stdout);
  return reporter.count(platform::Severity::kError) > 0 ? 1 : 0;
}
