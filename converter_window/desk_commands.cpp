#include "converter_window/desk_commands.h"

#include "converter_window/status_picture.h"
#include "platform/folders.h"

namespace desk {
namespace {

using Conversion = speech::ConversionReport (*)(speech::SpeechSession&);

// Problems met by one command, shown together when it ends.
struct CommandReport {
  std::vector<std::string> failures;
  std::vector<std::string> warnings;

  void show(const DeskHost& host) const {
    if (failures.empty() && warnings.empty()) return;
    std::string text;
    if (!failures.empty()) text += "Not converted:\n";
    for (const std::string& failure : failures) text += failure + "\n";
    if (!warnings.empty()) text += (text.empty() ? "" : "\n") + std::string("Converted, but:\n");
    for (const std::string& warning : warnings) text += warning + "\n";
    text.pop_back();
    host.showMessage(failures.empty() ? "Converted with warnings" : "Conversion failed", text);
  }
};

// Converts the file named in pathBuffer. After a failure pathBuffer names that file again,
// so that the status area shows which file failed.
void convert(DeskState& state, Conversion conversion, CommandReport& report) {
  const std::string input = state.session.pathBuffer;
  speech::ConversionReport result = conversion(state.session);
  report.warnings.insert(report.warnings.end(), result.warnings.begin(), result.warnings.end());
  state.lastConversionFailed = !result.ok;
  if (!result.ok) {
    report.failures.push_back(result.error);
    state.session.pathBuffer = input;
  }
}

void convertChosenFile(DeskState& state, const DeskHost& host, const platform::FileFilter& filter,
                       Conversion conversion) {
  std::optional<std::string> chosen = host.chooseFile(filter, state.session.pathBuffer);
  if (!chosen) return;
  state.session.pathBuffer = *chosen;
  state.statusState = kOpening;
  CommandReport report;
  convert(state, conversion, report);
  report.show(host);
}

void convertAll(DeskState& state, const DeskHost& host, const char* pattern, Conversion conversion) {
  state.statusState = kOpening;
  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", pattern, names, errorNumber) || names.empty()) {
    host.close();  // nothing to convert ends the program
    return;
  }
  CommandReport report;
  for (const std::string& name : names) {
    state.session.pathBuffer = name;
    convert(state, conversion, report);
    if (state.statusState != kOpening) state.statusState = state.lastConversionFailed ? kFailed : kFinished;
    host.showPicture(paintStatus(state));
  }
  report.show(host);
}

}  // namespace

std::vector<platform::Menu> deskMenus() {
  return {
      {"&File", {{"&SPC to TXT", kCommandSpcToText}, {"&TXT to SPC", kCommandTextToSpc}, {"E&xit", kCommandExit}}},
      {"&Batch", {{"&SPC to TXT(All Files)", kCommandAllSpcToText}, {"&TXT to SPC(All Files)", kCommandAllTextToSpc}}},
  };
}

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
