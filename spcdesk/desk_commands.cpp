#include "spcdesk/desk_commands.h"

#include <cstring>
#include <filesystem>

#include "platform/folders.h"
#include "platform/reporter.h"
#include "spcdesk/problems_box.h"
#include "spcdesk/status_picture.h"
#include "speech_core/batch_conversion.h"

namespace spcdesk {
namespace {

using speech::Conversion;

// Shows the problems one command met in one message box; nothing when there were none.
void showProblems(const platform::ReportLog& problems, const platform::WindowHost& host) {
  if (std::optional<BoxText> box = problemsBox(problems)) host.message(box->caption, box->text);
}

// The current folder's full path, for the translator to find.
std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? "the current folder" : folder.string();
}

// Takes in the outcome of converting `input`: pathBuffer names the last file made, or
// after a failure `input` again, so that the status area shows which file failed. An
// OPENING not shown yet stays, to turn into the outcome once it has been shown.
void convertedFile(DeskState& state, const std::string& input, bool ok,
                   const std::string& pathAfter) {
  const bool opening = state.statusState == StatusState::kOpening ||
                       state.statusState == StatusState::kOpeningFailed;
  if (opening)
    state.statusState = ok ? StatusState::kOpening : StatusState::kOpeningFailed;
  else
    state.statusState = ok ? StatusState::kFinished : StatusState::kFailed;
  state.session.pathBuffer = ok ? pathAfter : input;
}

void convertChosenFile(DeskState& state, const platform::WindowHost& host,
                       const platform::FileFilter& filter, Conversion conversion) {
  if (!host.chooseFile) return;
  std::optional<std::string> chosen = host.chooseFile(filter, state.session.pathBuffer);
  if (!chosen) return;
  state.session.pathBuffer = *chosen;
  state.statusState = StatusState::kOpening;
  platform::ReportLog problems;
  const bool ok = conversion(state.session, problems);
  convertedFile(state, *chosen, ok, state.session.pathBuffer);
  showProblems(problems, host);
}

// Converts every file of the current folder that matches `pattern` on all cores, showing
// each in the status area in order. When a file failed, the status ends on the last one
// that did.
void convertAll(DeskState& state, const platform::WindowHost& host, const std::string& pattern,
                Conversion conversion) {
  std::vector<std::string> names;
  int errorNumber = 0;
  const bool searched = platform::searchFolder("", pattern, names, errorNumber);
  if (!searched || names.empty()) {
    std::string text = "No " + pattern + " file in " + currentFolder();
    if (!searched) text += ": " + std::string(std::strerror(errorNumber));
    host.message("Nothing to convert", platform::wrapLine(text) +
                                           "\n\nThe batch commands convert the files of the folder "
                                           "the program was started in.");
    return;
  }
  state.statusState = StatusState::kOpening;
  platform::ReportLog problems;
  std::string lastFailed;
  speech::convertInOrder(conversion, names, {}, [&](std::size_t i, speech::ConvertedFile& file) {
    file.reported.passOn(problems);
    convertedFile(state, names[i], file.ok, file.pathAfter);
    if (!file.ok) lastFailed = names[i];
    showStatus(state, host);
  });
  if (!lastFailed.empty() && state.statusState != StatusState::kFailed) {
    state.session.pathBuffer = lastFailed;
    state.statusState = StatusState::kFailed;
    showStatus(state, host);
  }
  showProblems(problems, host);
}

}  // namespace

std::vector<platform::Menu> deskMenus() {
  return {
      {"&File",
       {{"&SPC to TXT", kCommandSpcToText},
        {"&TXT to SPC", kCommandTextToSpc},
        {"E&xit", kCommandExit}}},
      {"&Batch",
       {{"&SPC to TXT(All Files)", kCommandAllSpcToText},
        {"&TXT to SPC(All Files)", kCommandAllTextToSpc}}},
  };
}

void showStatus(DeskState& state, const platform::WindowHost& host) {
  host.picture(paintStatus(state));
  statusShown(state);
}

void runCommand(DeskState& state, int command, const platform::WindowHost& host) {
  switch (command) {
    case kCommandSpcToText:
      convertChosenFile(state, host, {"Speech Files (*.spc)", "*.spc"}, speech::spcToText);
      break;
    case kCommandTextToSpc:
      convertChosenFile(state, host, {"Speech Files (*.txt)", "*.txt"}, speech::textToSpc);
      break;
    case kCommandExit:
      if (host.close) host.close();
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

}  // namespace spcdesk
