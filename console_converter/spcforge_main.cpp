// spcforge: turns speech text files back into SPC files in the folder "mod". Without
// arguments it asks for a name; with them it converts what they name without asking.
#include <cstdio>

#include "console_converter/batch_conversion.h"
#include "console_converter/console_converter.h"
#include "platform/command_line.h"
#include "platform/console_printer.h"

namespace {

// The closing list holds the option names that runCommandLine asks for with has(); keep it, the
// usage forms and the help text in step when an option changes.
const platform::ProgramInfo kProgram{
    "spcforge",
    "[-q] [--check] FILE...\n[-q] [--check] --all [FOLDER]",
    "Turns speech text files into SPC files in the folder \"mod\" beside each text,\n"
    "without asking. Names may hold spaces. Errors, warnings and notes go to standard\n"
    "error, each naming its file, and the run ends with a summary line there.\n"
    "\n"
    "  FILE...         the speech texts to convert\n"
    "  --all [FOLDER]  convert every *.txt file of FOLDER (default: the current folder)\n"
    "  --check         read and report everything the conversion would say; write nothing\n"
    "  -q              no progress lines (they are shown only on a terminal)\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "\n"
    "Without arguments the program asks for a file name (or * for all files).\n"
    "\n"
    "Example:\n"
    "  spcforge \"0001 final.txt\" 0002.txt\n",
    {"-q", "--all", "--check"},
};

// Checks how the options and arguments go together before the report is made, so a usage error
// ends the run without a summary. The folder after --all arrives as a plain argument, which is why
// both forms look at line.arguments.
int runCommandLine(int argc, char** argv) {
  platform::CommandLine line;
  // A value means that the run is already over, with that exit status; without one, `line` is
  // ready to use.
  if (std::optional<int> status = platform::startCommandLine(kProgram, argc, argv, line, stdout, stderr))
    return *status;
  const bool all = line.has("--all");
  if (all && line.arguments.size() > 1) return platform::usageError(kProgram, "--all takes one folder at most", stderr);
  if (!all && line.arguments.empty()) return platform::usageError(kProgram, "no file named", stderr);

  platform::BatchPrinter report(kProgram.name, stderr, platform::showsProgress(stderr, line.has("-q")));
  if (!all) {
    console::convertFiles(speech::textToSpc, line.arguments, report, line.has("--check"));
  } else {
    const std::string folder = line.arguments.empty() ? "." : line.arguments[0];
    // The folder has to be entered first, because convertFolder searches the current folder and
    // uses `folder` just to name it in messages. Without an argument that name is ".".
    if (!platform::enterFolder(kProgram.name, folder, stderr)) return platform::kExitFailed;
    console::convertFolder(speech::textToSpc, "*.txt", folder, report, line.has("--check"));
  }
  return report.summary();
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] counts as an argument, so argc is 1 when the user gave none.
  if (argc > 1) return runCommandLine(argc, argv);
  return console::runSpcforge(stdin, stdout, stderr);
}
