#include "archive_unpacker/unpack_run.h"

#include "archive_unpacker/archive_file.h"
#include "archive_unpacker/archive_layout.h"
#include "archive_unpacker/entry_extraction.h"
#include "archive_unpacker/key_bits.h"
#include "archive_unpacker/location_names.h"
#include "archive_unpacker/status_display.h"

namespace archive {
namespace {

constexpr std::size_t kReportsShown = 20;

void repaint(const UnpackerState& state, const RunCallbacks& callbacks) {
  if (callbacks.repaint) callbacks.repaint(unpackerStatusPicture(state));
}

void showMessage(const RunCallbacks& callbacks, const std::string& caption,
                 const std::string& text) {
  if (callbacks.showMessage) callbacks.showMessage(caption, text);
}

void finishRun(UnpackerState& state, const RunCallbacks& callbacks) {
  state.runMode = kRunFinished;
  state.statusPhase = kPhaseIdle;
  repaint(state, callbacks);
}

// The archive cannot be read: no run, the status and a box say why.
void refuseRun(UnpackerState& state, const RunCallbacks& callbacks) {
  finishRun(state, callbacks);
  showMessage(callbacks, "Error!", state.archiveProblem);
}

}  // namespace

void requestDecode(UnpackerState& state) { state.runMode = kRunRequested; }

std::string reportsText(const std::vector<std::string>& reports) {
  std::string text;
  for (std::size_t i = 0; i < reports.size() && i < kReportsShown; ++i) {
    if (i > 0) text += '\n';
    text += reports[i];
  }
  if (reports.size() > kReportsShown)
    text += "\n... and " + std::to_string(reports.size() - kReportsShown) + " more";
  return text;
}

void performRun(UnpackerState& state, const RunCallbacks& callbacks) {
  state.runReports.clear();
  state.quitRequested = false;

  if (!readArchiveKey(state)) return refuseRun(state, callbacks);
  state.statusPhase = kPhaseLoading;
  repaint(state, callbacks);

  if (!loadArchive(state)) return refuseRun(state, callbacks);
  parseLocations(state);
  state.namesReady = true;

  byteToBits(state.bits, state.archiveKey);
  saveKeyBits(state.bits);
  copyLocationNames(state);

  state.statusPhase = kPhaseSaving;
  repaint(state, callbacks);
  state.statusPhase = kPhaseIdle;

  extractEntries(state, callbacks);

  finishRun(state, callbacks);
  if (!state.runReports.empty()) showMessage(callbacks, "Decode", reportsText(state.runReports));
  if (state.quitRequested && callbacks.requestQuit) callbacks.requestQuit();
}

}  // namespace archive
