/*
 * Runs a decode in two stages: a request only marks the shared state, and performRun later takes
 * the key, load and unpack steps in order. One ReportLog passes through these steps. A failed key
 * read or load leaves early with a single message, while problems found during unpacking wait for
 * a joint box.
 */
#include "archive_unpacker/unpack_run.h"

#include <vector>

#include "archive_unpacker/archive_file.h"
#include "archive_unpacker/member_files.h"
#include "archive_unpacker/status_display.h"
#include "archive_unpacker/unpack_bytes.h"
#include "platform/box_text.h"

namespace archive {
namespace {

void showMessage(const RunCallbacks& callbacks, const std::string& caption,
                 const std::string& text) {
  // An unset callback is skipped, so a run can go without a window.
  if (callbacks.showMessage) callbacks.showMessage(caption, text);
}

void finishRun(UnpackerState& state, const RunCallbacks& callbacks) {
  state.runMode = RunMode::kFinished;
  state.statusPhase = StatusPhase::kIdle;
  repaintStatus(state, callbacks);
}

// The archive cannot be read: no run, the status and a box say why.
void refuseRun(UnpackerState& state, const RunCallbacks& callbacks,
               const platform::ReportLog& reports) {
  finishRun(state, callbacks);
  // Needs at least one reported problem: a step that returns false must have logged its reason
  // last.
  showMessage(callbacks, "Error!", reports.problems().back().message);
}

}  // namespace

void requestDecode(UnpackerState& state) { state.runMode = RunMode::kRequested; }

std::string reportsText(const platform::ReportLog& reports) {
  std::vector<std::string> lines;
  for (const platform::ReportLog::Problem& problem : reports.problems()) lines.push_back(problem.message);
  return platform::boxText(lines);
}

void performRun(UnpackerState& state, const RunCallbacks& callbacks) {
  platform::ReportLog reports;
  // Cleared so that a quit request from an earlier run cannot end this one.
  state.quitRequested = false;

  if (!readArchiveKey(state, reports)) return refuseRun(state, callbacks, reports);
  state.statusPhase = StatusPhase::kLoading;
  repaintStatus(state, callbacks);

  platform::ByteBuffer bytes;
  if (!loadArchive(state, bytes, reports)) return refuseRun(state, callbacks, reports);
  // The loaded archive holds its key byte: its bytes are not refused.
  MemberFiles files(state, callbacks, reports);
  unpackArchiveBytes(ByteView(bytes.data(), bytes.size()), state, files, reports);

  // Moves runMode off kRequested before a box opens, so a main loop pass meanwhile starts no
  // second run.
  finishRun(state, callbacks);
  if (!reports.problems().empty()) showMessage(callbacks, "Decode", reportsText(reports));
  if (state.quitRequested && callbacks.requestQuit) callbacks.requestQuit();
}

}  // namespace archive
