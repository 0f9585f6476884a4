/*
 * Carries out the window's menu commands: picks the files, converts them and tells the user how it
 * went. The one-file and the batch commands both convert through the shared session, whose
 * pathBuffer names the input and also what the status area shows. Problems gather in a collector
 * while files are converted and appear in one box at the end of the command. The batch shows the
 * status itself after each file, whereas the one-file command leaves that to the next call of
 * showStatus.
 */
#include "converter_window/desk_commands.h"

#include "converter_window/status_picture.h"
#include "platform/folders.h"
#include "platform/reporter.h"

namespace desk {
namespace {

using Conversion = bool (*)(speech::SpeechSession&, platform::Reporter&);

// Shows the problems one command met in one message box: the failures first, then the
// warnings of the files that were converted. Nothing when there were none.
void showProblems(const platform::ReportCollector& problems, const DeskHost& host) {
  const std::vector<std::string> failures = problems.messages(platform::Severity::kError);
  const std::vector<std::string> warnings = problems.messages(platform::Severity::kWarning);
  if (failures.empty() && warnings.empty()) return;
  std::string text;
  if (!failures.empty()) text += "Not converted:\n";
  for (const std::string& failure : failures) text += failure + "\n";
  // The empty line above this heading is needed only when failures stand before it.
  if (!warnings.empty()) text += (text.empty() ? "" : "\n") + std::string("Converted, but:\n");
  for (const std::string& warning : warnings) text += warning + "\n";
  // At least one list had an entry, so the text is not empty and ends in a newline, which the box
  // does not need.
  text.pop_back();
  host.showMessage(failures.empty() ? "Converted with warnings" : "Conversion failed", text);
}

// Converts the file named in pathBuffer. After a failure pathBuffer names that file again,
// so that the status area shows which file failed.
void convert(DeskState& state, Conversion conversion, platform::Reporter& reporter) {
  // A copy, because the conversion works on the same session and may change pathBuffer.
  const std::string input = state.session.pathBuffer;
  state.lastConversionFailed = !conversion(state.session, reporter);
  if (state.lastConversionFailed) state.session.pathBuffer = input;
}

void convertChosenFile(DeskState& state, const DeskHost& host, const platform::FileFilter& filter,
                       Conversion conversion) {
  std::optional<std::string> chosen = host.chooseFile(filter, state.session.pathBuffer);
  // Cancelling leaves both the session and the status as they were.
  if (!chosen) return;
  state.session.pathBuffer = *chosen;
  // The state is still kOpening when this function returns; lastConversionFailed then tells which
  // end state follows it.
  state.statusState = StatusState::kOpening;
  platform::ReportCollector problems;
  convert(state, conversion, problems);
  showProblems(problems, host);
}

void convertAll(DeskState& state, const DeskHost& host, const char* pattern, Conversion conversion) {
  state.statusState = StatusState::kOpening;
  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", pattern, names, errorNumber) || names.empty()) {
    host.close();  // nothing to convert ends the program
    return;
  }
  // One collector serves the whole batch, so the user gets a single box after the last file and no
  // box interrupts the run.
  platform::ReportCollector problems;
  for (const std::string& name : names) {
    state.session.pathBuffer = name;
    convert(state, conversion, problems);
    if (state.statusState != StatusState::kOpening)
      state.statusState = state.lastConversionFailed ? StatusState::kFailed : StatusState::kFinished;
    showStatus(state, host);
  }
  showProblems(problems, host);
}

}  // namespace

// Each item carries the number that runCommand switches on, so a new item needs a case there too;
// without one, picking it does nothing. The "&" marks the letter that picks the item from the
// keyboard.
std::vector<platform::Menu> deskMenus() {
  return {
      {"&File", {{"&SPC to TXT", kCommandSpcToText}, {"&TXT to SPC", kCommandTextToSpc}, {"E&xit", kCommandExit}}},
      {"&Batch", {{"&SPC to TXT(All Files)", kCommandAllSpcToText}, {"&TXT to SPC(All Files)", kCommandAllTextToSpc}}},
  };
}

// The order matters: the picture is painted from the state before statusShown gets to change it,
// so such a change appears in the next picture.
void showStatus(DeskState& state, const DeskHost& host) {
  host.showPicture(paintStatus(state));
  statusShown(state);
}

// Each conversion is paired with the file pattern of its input: spcToText with *.spc, textToSpc
// with *.txt. Numbers without a case are ignored.
void runCommand(DeskState& state, int command, const DeskHost& host) {
  switch (command) {
    case kCommandSpcToText:
      convertChosenFile(state, host, {"Speech Files (*.spc)", "*.spc"}, speech::spcToText);
      break;
    case kCommandTextToSpc:
      convertChosenFile(state, host, {"Speech Files (*.txt)", "*.txt"}, speech::textToSpc);
      break;
    case kCommandExit:
      host.close();
      break;
    case kCommandAllSpcToText:
      convertAll(state, host, "*.spc", speech::spcToText);
      break;
    case kCommandAllTextToSpc:
      convertAll(state, host, "*.txt", speech::textToSpc);
      break;
    default:
      break;
  }
}

}  // namespace desk
