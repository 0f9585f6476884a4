// datsieve: unpacks the game archive MythQuilter.dat of the current folder, or the .dat
// file given at start, dropped onto the window or chosen with File > Open Archive, into
// d2d/ and spc/ beside it when the user chooses File > Decode (at once for a file given or
// dropped), and shows the archive and its progress. With --decode it unpacks without a
// window, reporting on standard error.
#include <cstdio>
#include <string>
#include <string_view>

#include "archive_unpacker/archive_file.h"
#include "datsieve/archive_choice.h"
#include "datsieve/decode_run.h"
#include "datsieve/status_picture.h"
#include "platform/command_line.h"
#include "platform/console_printer.h"
#include "platform/reporter.h"
#include "platform/standard_streams.h"
#include "platform/window/app_window.h"
#include "platform/window/main_loop.h"
#include "platform/window/message_box.h"
#include "platform/window/window_host.h"

namespace {

constexpr int kDecodeCommand = 101;
constexpr int kOpenArchiveCommand = 102;
// The status is drawn again once more than 500 ms have passed since the last time.
constexpr std::uint32_t kRepaintAfter = 501;
constexpr int kBarWidth = 30;

const platform::ProgramInfo kProgram{
    "datsieve",
    "[-q] --decode [FOLDER]",
    "Unpacks the archive MythQuilter.dat of FOLDER (default: the current folder) into\n"
    "its folders d2d and spc without opening a window (no display is needed). Errors go\n"
    "to standard error, each naming its file, and the run ends with a summary line\n"
    "there; on a terminal a progress bar shows the members done and the bytes of the\n"
    "archive passed.\n"
    "\n"
    "  --decode [FOLDER]  unpack the archive of FOLDER\n"
    "  -q                 no progress bar\n"
    "  --help             show this help\n"
    "  --version          show the version\n"
    "\n"
    "Without arguments the program opens its window; File > Decode unpacks.\n"
    "Given one FILE.dat (no option), as Explorer gives a file dropped onto its icon, it\n"
    "opens its window and unpacks that archive into d2d and spc beside it.\n"
    "\n"
    "Example:\n"
    "  datsieve --decode \"game data\"\n",
    {"-q", "--decode"},
};

// A run's problems on standard error as "<Label>: <message>", each on a line of its own
// below the progress bar, if one is shown.
class ProblemPrinter : public platform::Reporter {
 public:
  explicit ProblemPrinter(bool& barShown) : barShown_(barShown) {}

 protected:
  void onProblem(platform::Severity severity, std::string_view message) override {
    if (barShown_) std::fputc('\n', stderr);
    barShown_ = false;
    std::fprintf(stderr, "%s: %.*s\n", platform::severityLabel(severity),
                 static_cast<int>(message.size()), message.data());
  }

 private:
  bool& barShown_;
};

// The Decode command without a window: its problems go to standard error as the other
// programs' do, the status pictures become a progress bar on a terminal, and a summary
// line counts the members written.
int decodeWithoutWindow(bool showProgress) {
  archive::ArchiveFacts facts;
  datsieve::DecodeStatus status;
  platform::ReportLog startUp;
  archive::measureArchive(facts, startUp);
  int members = 0;
  bool failed = false;
  bool barShown = false;
  ProblemPrinter problems(barShown);
  platform::WindowHost console;
  console.showPicture = [&](const platform::Picture&) {
    if (!status.showCurrentFile) return;
    ++members;
    if (!showProgress) return;
    const std::int64_t total = facts.archiveSize > 0 ? facts.archiveSize : 1;
    const int filled = static_cast<int>(status.filePosition * kBarWidth / total);
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    std::fprintf(stderr, "\r[%s] %d members, %lld of %lld bytes", bar.c_str(), members,
                 static_cast<long long>(status.filePosition),
                 static_cast<long long>(facts.archiveSize));
    barShown = true;
  };
  console.requestQuit = [&] { failed = true; };
  datsieve::requestDecode(status);
  datsieve::performRun(facts, status, console, &problems);
  if (barShown) std::fputc('\n', stderr);
  failed = failed || problems.count(platform::Severity::kError) > 0;
  std::fprintf(stderr, "datsieve: %d members unpacked, %s\n", status.membersWritten,
               failed ? "the run met problems" : "no problems");
  return failed ? platform::kExitFailed : platform::kExitOk;
}

int runCommandLine(int argc, char** argv) {
  platform::CommandLine line;
  if (std::optional<int> status =
          platform::startCommandLine(kProgram, argc, argv, line, stdout, stderr))
    return *status;
  if (!line.has("--decode")) return platform::usageError(kProgram, "--decode is needed", stderr);
  if (line.arguments.size() > 1)
    return platform::usageError(kProgram, "one folder at most", stderr);
  if (!line.arguments.empty() && !platform::enterFolder(kProgram.name, line.arguments[0], stderr))
    return platform::kExitFailed;
  return decodeWithoutWindow(platform::showsProgress(stderr, line.has("-q")));
}

// The window: File > Decode unpacks the archive, File > Open Archive chooses another, and
// an archive dropped onto the window is unpacked. `archivePath`, given at start, is
// unpacked on the first pass; empty: the window starts with MythQuilter.dat of the
// current folder.
int runWindow(const std::string& archivePath) {
  archive::ArchiveFacts facts;
  datsieve::DecodeStatus status;
  datsieve::ArchiveRequests requests;
  platform::AppWindow window;
  // At start-up what is wrong with the archive shows on the status picture only.
  platform::ReportLog startUp;
  archive::measureArchive(facts, startUp);
  const std::vector<platform::Menu> menus = {
      {"&File", {{"&Decode", kDecodeCommand}, {"Open &Archive...", kOpenArchiveCommand}}}};
  if (!window.open("Orrimoth Ver. 2.00", datsieve::kStatusWidth, datsieve::kStatusHeight, menus,
                   [&](int command) {
                     if (command == kDecodeCommand) datsieve::requestDecode(status);
                     if (command == kOpenArchiveCommand) requests.chooseArchive = true;
                   })) {
    if (!archivePath.empty()) {
      // An archive given, nothing unpacked: the way without a window is told where a
      // command line reaches the user.
      platform::ConsoleStreams streams;
      streams.reachUser();
      std::fprintf(stderr,
                   "datsieve: cannot open the window to unpack %s (is a display connected?); "
                   "nothing was unpacked.\n"
                   "Unpack without a window: datsieve --decode FOLDER unpacks MythQuilter.dat "
                   "of FOLDER (datsieve --help)\n",
                   archivePath.c_str());
      return platform::kExitFailed;
    }
    platform::showMessageBox("Error!", "Window Creation Failed!", platform::MessageIcon::kError);
    return 0;
  }
  if (!archivePath.empty()) requests.dropped = {archivePath};
  window.acceptDrops([&](const std::vector<std::string>& paths) {
    if (requests.dropped.empty()) requests.dropped = paths;
  });
  const platform::WindowHost host = platform::windowHost(window);
  return platform::runMainLoop(
      window, kRepaintAfter,
      [&] {
        datsieve::handleArchiveRequests(requests, facts, status, host);
        if (status.runMode == datsieve::RunMode::kRequested)
          datsieve::performRun(facts, status, host);
      },
      [&] { window.showPicture(datsieve::statusPicture(facts, status)); });
}

}  // namespace

int main(int argc, char** argv) {
  const platform::ConsoleStreams streams;
  // One .dat file named, as Explorer hands over a file dropped onto the program's icon:
  // the window, without a console.
  if (argc == 2 && platform::onlyFileNames(argc, argv) && datsieve::isArchiveName(argv[1]))
    return runWindow(argv[1]);
  // The command-line forms are handled before any window code runs: they need no display.
  if (argc > 1) {
    platform::ConsoleStreams commandLine;
    commandLine.reachUser();
    return runCommandLine(argc, argv);
  }
  return runWindow("");
}
