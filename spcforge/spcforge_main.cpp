// spcforge: turns speech text files back into SPC files in the folder "mod". Without
// arguments it asks for a name; with them it converts what they name without asking.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/folders.h"
#include "spcforge/prompt.h"
#include "speech_core/batch_conversion.h"

namespace {

const std::string kHelp =
    std::string(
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
        "OPTIONS:\n") +
    speech::kConversionOptionsHelp +
    "\n"
    "Without arguments the program asks for a file name (or * for all files).\n"
    "\n"
    "Example:\n"
    "  spcforge \"0001 final.txt\" 0002.txt\n";

const platform::ProgramInfo kProgram{
    "spcforge",
    "[-q] [--check] [OPTIONS] FILE...\n[-q] [--check] [OPTIONS] --all [FOLDER]",
    kHelp,
    {"-q", "--all", "--check", speech::kAsWrittenOption},
    {speech::kOriginalOption, speech::kCharsetOption},
};

// textToSpc of a name given on the command line: a folder, given where a text is expected,
// fails with the advice of --all, and nothing is written for it.
bool namedTextToSpc(speech::SpeechSession& session, platform::Reporter& reporter) {
  if (!platform::isFolder(session.pathBuffer)) return speech::textToSpc(session, reporter);
  reporter.error(session.pathBuffer +
                 ": is a folder; use --all to convert every .txt file in it; no SPC file was "
                 "written");
  return false;
}

int runCommandLine(const platform::CommandLine& line) {
  const bool all = line.has("--all");
  if (all && line.arguments.size() > 1)
    return platform::usageError(kProgram, "--all takes one folder at most", stderr);
  if (!all && line.arguments.empty())
    return platform::usageError(kProgram, "no file named", stderr);
  return speech::runBatchCommand(kProgram.name,
                                 {all ? speech::textToSpc : namedTextToSpc, all ? "*.txt" : "",
                                  line.arguments, line.has("-q"), speech::settingsOf(line)},
                                 stderr);
}

}  // namespace

int main(int argc, char** argv) {
  return platform::runProgram(kProgram, argc, argv, runCommandLine,
                              [] { return spcforge::runSpcforge(stdin, stdout, stderr); });
}
