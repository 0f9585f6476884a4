// txtmerge: joins the numbered pieces 0000.txt, 0001.txt, ... of the current folder back
// into speech text files in the folder "text". Without arguments it asks first; progress
// goes to standard output, errors, warnings and notes to standard error. With arguments it
// joins without asking and reports on standard error only. A file in "text" of other
// contents than its joined file is left as it is (an error), unless --replace keeps it as a
// backup; the prompt form never replaces. The exit status is 1 when anything failed.
#include <cstdio>
#include <string_view>

#include "piece_joiner/piece_folder.h"
#include "platform/command_line.h"
#include "platform/console_printer.h"
#include "platform/standard_streams.h"
#include "txtmerge/transcript.h"

namespace {

const platform::ProgramInfo kProgram{
    "txtmerge",
    "[-q] [--yes] [--replace] [FOLDER]",
    "Joins the numbered pieces 0000.txt, 0001.txt, ... of FOLDER (default: the current\n"
    "folder) into speech text files in its folder \"text\", without asking. A file there\n"
    "that holds other contents than its joined file (your edits?) is left as it is, and\n"
    "the joined file is not written: an error. Errors, warnings and notes go to standard\n"
    "error, and the run ends with a summary line there.\n"
    "\n"
    "  FOLDER     the folder of the pieces\n"
    "  --yes      join without asking (any argument does)\n"
    "  --replace  keep such a file as NAME.bak (the first free of .bak, .bak2, ...)\n"
    "             and write the joined file in its place\n"
    "  -q         no progress lines (they are shown only on a terminal)\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Without arguments the program asks before it joins, and never replaces a file.\n"
    "\n"
    "Example:\n"
    "  txtmerge --yes \"pieces/chapter 1\"\n",
    {"-q", "--yes", "--replace"},
};

int runCommandLine(int argc, char** argv) {
  platform::CommandLine line;
  if (std::optional<int> status =
          platform::startCommandLine(kProgram, argc, argv, line, stdout, stderr))
    return *status;
  if (line.arguments.size() > 1)
    return platform::usageError(kProgram, "one folder at most", stderr);
  if (!line.arguments.empty() && !platform::enterFolder(kProgram.name, line.arguments[0], stderr))
    return platform::kExitFailed;

  platform::BatchPrinter report(kProgram.name, stderr,
                                platform::showsProgress(stderr, line.has("-q")));
  joiner::joinPieceFiles(
      "", true, report,
      line.has("--replace") ? joiner::EarlierFiles::kReplace : joiner::EarlierFiles::kLeave);
  return report.summary();
}

}  // namespace

int main(int argc, char** argv) {
  const platform::ConsoleStreams streams;
  if (argc > 1) return runCommandLine(argc, argv);
  // Each problem ends without a line feed: the next line starts with one.
  platform::TranscriptPrinter reporter(stdout, stderr, "", txtmerge::kTranscript);
  for (std::string_view text : txtmerge::kBannerTexts) reporter.write(text);
  reporter.flush();
  // Only the first character counts: "yes" goes on, a bare Enter is a line feed.
  int answer = std::getchar();

  joiner::joinPieceFiles("", answer == 'y' || answer == 'Y', reporter,
                         joiner::EarlierFiles::kLeave);
  reporter.flush();
  return reporter.count(platform::Severity::kError) > 0 ? 1 : 0;
}
