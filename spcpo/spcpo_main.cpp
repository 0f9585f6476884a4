// spcpo: exchanges the game's dialogue with translation tools as gettext PO files. Its
// commands export the SPC files' records as PO files, import the translations back into SPC
// files, check PO files against the SPC files, and update PO files for a new version of
// the game's files. A console program: without arguments it shows its help.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/charset.h"
#include "platform/command_line.h"
#include "platform/folders.h"
#include "spcpo/commands.h"

namespace {

// One spelling of each option for the lists in kProgram, the look-ups in runCommandLine and the
// messages.
constexpr const char* kCharset = "--charset";
constexpr const char* kSingle = "--single";
constexpr const char* kFromText = "--from-text";
constexpr const char* kReplace = "--replace";

// kProgram is initialised from this string. Objects in one source file are initialised in the
// order of their definitions, so it must stay above kProgram.
const std::string kHelp =
    "Exchanges the game's dialogue with translation tools as gettext PO files: an entry\n"
    "for each record of an SPC file that holds text, its msgctxt \"<SPC file>:<line>\".\n"
    "Errors, warnings and notes go to standard error, each naming its file, and the run\n"
    "ends with a summary line there.\n"
    "\n"
    "COMMANDS:\n"
    "  export  the SPC files (every *.spc file of a folder) as PO files in PO_FOLDER, one\n"
    "          for each (0001.spc -> 0001.po), or all in FILE.po; untranslated\n"
    "  import  the translations of the PO files (every *.po file of a folder) put into\n"
    "          the SPC files of SPC_FOLDER, written to OUT_FOLDER; an entry untranslated,\n"
    "          fuzzy or made from another text keeps the original's text\n"
    "  check   read and report everything import would, write nothing, and print the\n"
    "          statistics of each PO file on standard output; exit status 1 when import\n"
    "          would fail or a translation misses, adds or moves a tag\n"
    "  update  export NEW_SPC_FOLDER afresh and carry the translations of the earlier PO\n"
    "          files onto it: kept, moved with their text, fuzzy where the text changed,\n"
    "          obsolete where it is gone (those of SPC files gone: in obsolete.po)\n"
    "\n"
    "OPTIONS:\n"
    "  --charset NAME           export: the game's character set (CP1252, CP949,\n"
    "                           SHIFT_JIS, ...); without it the texts must be ASCII.\n"
    "                           Import, check and update take the one the PO files name\n"
    "  --single FILE.po         export, update: one PO file for all the SPC files\n"
    "  --from-text TEXT_FOLDER  export: translations from the translated speech texts\n"
    "                           (NAME.txt) in TEXT_FOLDER, read as spcforge reads them\n"
    "  --replace                export, update: a PO file already there with other\n"
    "                           contents (a translator's work) is kept as NAME.bak (.bak2,\n"
    "                           ... when taken) and the new one written; without it such a\n"
    "                           file is left as it is and the run fails\n"
    "  -q                       no progress lines (they are shown only on a terminal)\n"
    "  --help                   show this help\n"
    "  --version                show the version\n"
    "\n"
    "Without arguments the program shows this help.\n"
    "\n"
    "Example:\n"
    "  spcpo export --charset CP1252 spc po\n"
    "  spcpo import po spc mod\n";

// The first list holds the switches, which the code looks up with has(); the second holds the
// options that carry a value, looked up with value(). The synopsis has one line for each form of a
// command.
const platform::ProgramInfo kProgram{
    "spcpo",
    "[-q] export [--charset NAME] [--from-text TEXT_FOLDER] [--replace] SPC_FOLDER_OR_FILE... "
    "PO_FOLDER\n"
    "[-q] export [--charset NAME] [--from-text TEXT_FOLDER] [--replace] --single FILE.po "
    "SPC_FOLDER_OR_FILE...\n"
    "[-q] import PO_FOLDER_OR_FILE... SPC_FOLDER OUT_FOLDER\n"
    "[-q] check PO_FOLDER_OR_FILE... SPC_FOLDER\n"
    "[-q] update [--replace] OLD_PO_FOLDER_OR_FILE... NEW_SPC_FOLDER NEW_PO_FOLDER\n"
    "[-q] update [--replace] --single FILE.po OLD_PO_FOLDER_OR_FILE... NEW_SPC_FOLDER",
    kHelp,
    {"-q", kReplace},
    {kCharset, kSingle, kFromText},
};

// The first of `options` that `line` gives, or nullptr.
const char* firstGiven(const platform::CommandLine& line,
                       std::initializer_list<const char*> options) {
  // Asks both ways because callers mix switches and options with values in one list. The result
  // follows the order of `options`, not the order on the command line.
  for (const char* option : options)
    if (line.has(option) || !line.value(option).empty()) return option;
  return nullptr;
}

// True when `path` names a file: where a folder is expected, a sign that one was left out.
bool namesFile(const std::string& path) { return platform::isFile(path); }

// Checks the arguments of one command, fills its request and runs it, returning the exit status.
// Folders are taken from the end of the arguments, since any number of inputs may stand before
// them. The usage checks of a command come before its run function is called, so a refused line
// has written nothing.
int runCommandLine(const platform::CommandLine& line) {
  auto usage = [](const std::string& problem) {
    return platform::usageError(kProgram, problem, stderr);
  };
  if (line.arguments.empty()) return usage("no command given: export, import, check or update");
  const std::string command = line.arguments.front();
  const std::vector<std::string> args(line.arguments.begin() + 1, line.arguments.end());
  const bool quiet = line.has("-q");
  const std::string single = line.value(kSingle);
  // Gives -1 when none of `options` was given, which cannot be mistaken for an exit status;
  // callers therefore test for >= 0 and return the usage status at once.
  auto refuse = [&](std::initializer_list<const char*> options) {
    const char* given = firstGiven(line, options);
    return given != nullptr ? usage(command + " takes no " + given) : -1;
  };

  if (command == "export") {
    // With --single the output is already named, so one input is enough. Without it the last
    // argument is the PO folder: "export spc" has one argument and is refused, "export spc po" has
    // two and passes.
    if (!single.empty() ? args.empty() : args.size() < 2)
      return usage(single.empty() ? "export needs the SPC files or folders, then the PO folder"
                                  : "export needs the SPC files or folders");
    spcpo::ExportRequest request;
    request.inputs = args;
    if (single.empty()) {
      request.poFolder = args.back();
      request.inputs.pop_back();
      // Catches "export a.spc b.spc", where b.spc would otherwise be taken for the folder. A
      // folder that does not exist yet passes.
      if (namesFile(request.poFolder))
        return usage("the last argument names the PO folder, but " + request.poFolder +
                     " is a file (was the PO folder left out?)");
    }
    request.single = single;
    request.charset = line.value(kCharset);
    std::string problem;
    // Tested before any file is read, so an unknown name is one usage error and not a failure for
    // each SPC file. An empty name skips the test: the texts must then be ASCII.
    if (!request.charset.empty() && !platform::charsetKnown(request.charset, problem))
      return usage(std::string(kCharset) + ": " + problem);
    request.textFolder = line.value(kFromText);
    if (!request.textFolder.empty() && !platform::isFolder(request.textFolder))
      return usage(std::string(kFromText) + ": " + request.textFolder + " is not a folder");
    request.replace = line.has(kReplace);
    request.quiet = quiet;
    return spcpo::runExport(request);
  }

  if (command == "import" || command == "check") {
    const bool check = command == "check";
    // Comes before the general refusal so that import can explain itself; the --replace in the
    // list below then matters only for check.
    if (!check && line.has(kReplace))
      return usage(
          "import takes no --replace: it makes the SPC files in OUT_FOLDER anew every "
          "time, as spcforge makes those in mod");
    if (const int refused = refuse({kCharset, kSingle, kFromText, kReplace}); refused >= 0)
      return refused;
    // At least one input plus the folders: check needs 2 arguments, import 3.
    if (args.size() < (check ? 2u : 3u))
      return usage(check ? "check needs the PO files or folders, then the SPC folder"
                         : "import needs the PO files or folders, then the SPC folder and the "
                           "output folder");
    spcpo::ImportRequest request;
    request.inputs = args;
    // The output folder must come off before the SPC folder. "import po spc out" gives outFolder
    // "out", then spcFolder "spc", and leaves "po" as the input. For check outFolder stays empty,
    // which is how runImport knows to write nothing.
    if (!check) {
      request.outFolder = request.inputs.back();
      request.inputs.pop_back();
    }
    request.spcFolder = request.inputs.back();
    request.inputs.pop_back();
    // Compares the folders and not their spelling, so "./spc/" is refused beside "spc" too. Each
    // SPC file is written under its original's name, so in one folder it would take the original's
    // place.
    if (!check && platform::sameFolder(request.outFolder, request.spcFolder))
      return usage("the output folder " + request.outFolder +
                   " is the SPC folder: the import would replace the originals; name another "
                   "output folder");
    if (!check && namesFile(request.outFolder))
      return usage("the last argument names the output folder, but " + request.outFolder +
                   " is a file (was the output folder left out?)");
    request.quiet = quiet;
    return spcpo::runImport(request);
  }

  if (command == "update") {
    // Update takes the character set from the earlier PO files and the translations from their
    // entries, so neither option has a use here. --single and --replace are accepted.
    if (const int refused = refuse({kCharset, kFromText}); refused >= 0) return refused;
    // The new PO folder is the third argument needed, and --single does away with it.
    if (args.size() < (single.empty() ? 3u : 2u))
      return usage(single.empty() ? "update needs the earlier PO files or folders, then the new "
                                    "SPC folder and the new PO folder"
                                  : "update needs the earlier PO files or folders, then the new "
                                    "SPC folder");
    spcpo::UpdateRequest request;
    request.inputs = args;
    // "update old v2 new" gives poFolder "new", then spcFolder "v2", with "old" left as input.
    // With --single poFolder stays empty and the SPC folder is the last argument.
    if (single.empty()) {
      request.poFolder = request.inputs.back();
      request.inputs.pop_back();
      if (namesFile(request.poFolder))
        return usage("the last argument names the new PO folder, but " + request.poFolder +
                     " is a file (was the new PO folder left out?)");
    }
    request.spcFolder = request.inputs.back();
    request.inputs.pop_back();
    request.single = single;
    request.replace = line.has(kReplace);
    request.quiet = quiet;
    return spcpo::runUpdate(request);
  }
  // Command names are compared exactly, so "Export" ends here as well.
  return usage("unknown command '" + command +
               "'; the commands are export, import, check and "
               "update");
}

// Without arguments: the usage and help on standard error, as a usage error.
int showHelp() {
  // Plays a command line of two words, the program's name and --help, through the usual start-up,
  // so this help cannot drift from what --help shows. Both streams passed are stderr, which leaves
  // standard output empty. The result is ignored because the run still counts as a usage error.
  const char* const help[] = {"spcpo", "--help"};
  platform::CommandLine ignored;
  platform::startCommandLine(kProgram, 2, help, ignored, stderr, stderr);
  return platform::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // runProgram receives both ways to go on, the command handler and the help for a bare call, and
  // its result becomes the exit status.
  return platform::runProgram(kProgram, argc, argv, runCommandLine, showHelp);
}
