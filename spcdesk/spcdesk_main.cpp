// spcdesk: converts SPC speech files to speech text files and back, one file picked in a
// dialog, every file of the current folder or of the folder chosen, or the files given at
// start or dropped onto the window, and shows how the last command went. Its command-line
// forms run the same conversions without a window, reporting on standard error.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/standard_streams.h"
#include "platform/window/app_window.h"
#include "platform/window/main_loop.h"
#include "platform/window/message_box.h"
#include "platform/window/window_host.h"
#include "spcdesk/desk_commands.h"
#include "spcdesk/status_picture.h"
#include "speech_core/batch_conversion.h"

namespace {

const std::string kHelp =
    std::string(
        "Runs the window's commands without a window (no display is needed). Errors,\n"
        "warnings and notes go to standard error, each naming its file, and the run ends\n"
        "with a summary line there.\n"
        "\n"
        "  --to-text FILE...      SPC files to speech texts (File > SPC to TXT)\n"
        "  --to-spc FILE...       speech texts to SPC files in \"mod\" (File > TXT to SPC)\n"
        "  --all-to-text [FOLDER]\n"
        "                         every *.spc file of FOLDER (Batch > SPC to TXT)\n"
        "  --all-to-spc [FOLDER]  every *.txt file of FOLDER (Batch > TXT to SPC)\n"
        "  --replace              with --to-text and --all-to-text: a .txt or .ext file\n"
        "                         already there with other contents (an edit) is kept as\n"
        "                         NAME.bak (.bak2, ... when taken) and the new one written;\n"
        "                         without it, such a file is left as it is and its SPC\n"
        "                         file is not converted\n"
        "  -q                     no progress lines (they are shown only on a terminal)\n"
        "  --help                 show this help\n"
        "  --version              show the version\n"
        "\n"
        "OPTIONS of --to-spc and --all-to-spc:\n") +
    speech::kConversionOptionsHelp +
    "\n"
    "Without arguments the program opens its window.\n"
    "Given file names only (no option), as Explorer gives the files dropped onto its\n"
    "icon, it opens its window and converts them there: .spc files to speech texts,\n"
    ".txt files to SPC files in \"mod\", the *.spc files of a folder to speech texts.\n"
    "\n"
    "Example:\n"
    "  spcdesk --all-to-text spc\n";

const platform::ProgramInfo kProgram{
    "spcdesk",
    "[-q] [--replace] --to-text FILE...\n[-q] [OPTIONS] --to-spc FILE...\n"
    "[-q] [--replace] --all-to-text [FOLDER]\n"
    "[-q] [OPTIONS] --all-to-spc [FOLDER]",
    kHelp,
    {"-q", "--to-text", "--to-spc", "--all-to-text", "--all-to-spc", speech::kReplaceOption,
     speech::kAsWrittenOption},
    {speech::kOriginalOption, speech::kCharsetOption},
};

// One command-line form: its option, the conversion, and the files of a folder it takes
// ("" for a form that takes file names).
struct Form {
  std::string_view option;
  speech::Conversion conversion;
  const char* folderPattern;
};

constexpr Form kForms[] = {
    {"--to-text", speech::spcToText, ""},
    {"--to-spc", speech::textToSpc, ""},
    {"--all-to-text", speech::spcToText, "*.spc"},
    {"--all-to-spc", speech::textToSpc, "*.txt"},
};

int runCommandLine(const platform::CommandLine& line) {
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if (!line.has(candidate.option)) continue;
    if (form) return platform::usageError(kProgram, "one command at a time", stderr);
    form = &candidate;
  }
  if (!form) return platform::usageError(kProgram, "no command given", stderr);
  if (line.has(speech::kReplaceOption) && form->conversion != speech::spcToText)
    return platform::usageError(
        kProgram,
        "--replace goes with --to-text or --all-to-text, not " + std::string(form->option), stderr);
  const bool folderForm = *form->folderPattern != '\0';
  if (folderForm && line.arguments.size() > 1)
    return platform::usageError(kProgram, std::string(form->option) + " takes one folder at most",
                                stderr);
  if (!folderForm && line.arguments.empty())
    return platform::usageError(kProgram, "no file named", stderr);

  const speech::ConversionSettings settings = speech::settingsOf(line);
  if (form->conversion != speech::textToSpc &&
      (!settings.originalFolder.empty() || settings.asWritten || !settings.charset.empty()))
    return platform::usageError(
        kProgram,
        std::string(form->option) + " takes none of --original, --as-written and --charset",
        stderr);
  return speech::runBatchCommand(
      kProgram.name,
      {form->conversion, form->folderPattern, line.arguments, line.has("-q"), settings}, stderr);
}

// The window: its menus run the commands, files dropped onto it are converted, and its
// status is drawn every 500 ms. `files`, given at start, are converted on the first pass.
int runWindow(const std::vector<std::string>& files) {
  constexpr std::uint32_t kRepaintInterval = 500;
  spcdesk::DeskState state;
  platform::AppWindow window;
  const platform::WindowHost host = platform::windowHost(window);
  if (!window.open(spcdesk::kWindowTitle, spcdesk::kPictureWidth, spcdesk::kPictureHeight,
                   spcdesk::deskMenus(),
                   [&](int command) { spcdesk::runCommand(state, command, host); })) {
    if (!files.empty()) {
      // Given files, nothing converted: the way without a window is told where a
      // command line reaches the user.
      platform::ConsoleStreams streams;
      streams.reachUser();
      std::fprintf(stderr,
                   "spcdesk: cannot open the window for the files given (is a display "
                   "connected?); nothing was converted.\n"
                   "Convert them without a window: spcdesk --to-text FILE.spc... or spcdesk "
                   "--to-spc FILE.txt... (spcdesk --help)\n");
      return platform::kExitFailed;
    }
    platform::showMessageBox("Error!", "Window Creation Failed!", platform::MessageIcon::kError);
    return 0;
  }
  state.pendingFiles = files;
  window.acceptDrops([&](const std::vector<std::string>& paths) {
    state.pendingFiles.insert(state.pendingFiles.end(), paths.begin(), paths.end());
  });
  return platform::runMainLoop(
      window, kRepaintInterval, [&] { spcdesk::convertPendingFiles(state, host); },
      [&] { spcdesk::showStatus(state, host); });
}

}  // namespace

int main(int argc, char** argv) {
  // The command-line forms are handled before any window code runs: they need no display.
  return platform::runProgram(
      kProgram, argc, argv, runCommandLine, [] { return runWindow({}); }, runWindow);
}
