// spcdesk: converts SPC speech files to speech text files and back, one file picked in a
// dialog or every file of the current folder, and shows how the last command went. Its
// command-line forms run the same conversions without a window, reporting on standard
// error.
#include <cstdio>
#include <string_view>

#include "console_converter/batch_conversion.h"
#include "converter_window/desk_commands.h"
#include "converter_window/status_picture.h"
#include "platform/command_line.h"
#include "platform/console_printer.h"
#include "platform/window/app_window.h"
#include "platform/window/main_loop.h"
#include "platform/window/message_box.h"

namespace {

const platform::ProgramInfo kProgram{
    "spcdesk",
    "[-q] --to-text FILE...\n[-q] --to-spc FILE...\n[-q] --all-to-text [FOLDER]\n[-q] --all-to-spc [FOLDER]",
    "Runs the window's commands without a window (no display is needed). Errors,\n"
    "warnings and notes go to standard error, each naming its file, and the run ends\n"
    "with a summary line there.\n"
    "\n"
    "  --to-text FILE...      SPC files to speech texts (File > SPC to TXT)\n"
    "  --to-spc FILE...       speech texts to SPC files in \"mod\" (File > TXT to SPC)\n"
    "  --all-to-text [FOLDER] every *.spc file of FOLDER (Batch > SPC to TXT)\n"
    "  --all-to-spc [FOLDER]  every *.txt file of FOLDER (Batch > TXT to SPC)\n"
    "  -q                     no progress lines (they are shown only on a terminal)\n"
    "  --help                 show this help\n"
    "  --version              show the version\n"
    "\n"
    "Without arguments the program opens its window.\n"
    "\n"
    "Example:\n"
    "  spcdesk --all-to-text spc\n",
    {"-q", "--to-text", "--to-spc", "--all-to-text", "--all-to-spc"},
};

// One command-line form: its option, the conversion, and the files of a folder it takes
// ("" for a form that takes file names).
struct Form {
  std::string_view option;
  console::Conversion conversion;
  const char* folderPattern;
};

constexpr Form kForms[] = {
    {"--to-text", speech::spcToText, ""},
    {"--to-spc", speech::textToSpc, ""},
    {"--all-to-text", speech::spcToText, "*.spc"},
    {"--all-to-spc", speech::textToSpc, "*.txt"},
};

int runCommandLine(int argc, char** argv) {
  platform::CommandLine line;
  if (std::optional<int> status = platform::startCommandLine(kProgram, argc, argv, line, stdout, stderr))
    return *status;
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if (!line.has(candidate.option)) continue;
    if (form) return platform::usageError(kProgram, "one command at a time", stderr);
    form = &candidate;
  }
  if (!form) return platform::usageError(kProgram, "no command given", stderr);
  const bool folderForm = *form->folderPattern != '\0';
  if (folderForm && line.arguments.size() > 1)
    return platform::usageError(kProgram, std::string(form->option) + " takes one folder at most", stderr);
  if (!folderForm && line.arguments.empty()) return platform::usageError(kProgram, "no file named", stderr);

  platform::BatchPrinter report(kProgram.name, stderr, platform::showsProgress(stderr, line.has("-q")));
  if (!folderForm) {
    console::convertFiles(form->conversion, line.arguments, report);
  } else {
    const std::string folder = line.arguments.empty() ? "." : line.arguments[0];
    if (!platform::enterFolder(kProgram.name, folder, stderr)) return platform::kExitFailed;
    console::convertFolder(form->conversion, form->folderPattern, folder, report);
  }
  return report.summary();
}

}  // namespace

int main(int argc, char** argv) {
  // The command-line forms are handled before any window code runs: they need no display.
  if (argc > 1) return runCommandLine(argc, argv);
  constexpr std::uint32_t kRepaintInterval = 500;
  desk::DeskState state;
  platform::AppWindow window;
  const desk::DeskHost host{
      platform::chooseFileToOpen,
      [&](const platform::Picture& picture) { window.showPicture(picture); },
      [](const std::string& caption, const std::string& text) {
        platform::showMessageBox(caption, text, platform::MessageIcon::kExclamation);
      },
      [&] { window.close(); },
  };
  if (!window.open(desk::kWindowTitle, desk::kPictureWidth, desk::kPictureHeight, desk::deskMenus(),
                   [&](int command) { desk::runCommand(state, command, host); })) {
    platform::showMessageBox("Error!", "Window Creation Failed!", platform::MessageIcon::kExclamation);
    return 0;
  }
  return platform::runMainLoop(window, kRepaintInterval, {}, [&] { desk::showStatus(state, host); });
}
