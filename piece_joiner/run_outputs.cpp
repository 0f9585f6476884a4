#include "piece_joiner/run_outputs.h"

#include <algorithm>
#include <string>

#include "piece_joiner/piece_format.h"
#include "platform/names.h"

namespace joiner {
namespace {

// The part of `name` behind its last "/" or "\": a full path's file name. Only its last
// bytes are looked at, one more than a file name can have: the time it takes does not
// grow with the name, and a longer part is refused as too long whatever it holds.
std::string_view lastPathPart(std::string_view name) {
  const std::size_t tail = std::min(name.size(), platform::kMaxFileNameSize + 1);
  const std::string_view last = name.substr(name.size() - tail);
  const std::size_t separator = last.find_last_of("/\\");
  return separator == std::string_view::npos ? last : last.substr(separator + 1);
}

}  // namespace

void deliverBytes(RunState& state, platform::Reporter& reporter, std::string_view bytes) {
  if (bytes.empty()) return;
  switch (state.output) {
    case OutputState::kWriting: {
      std::string error;
      if (!state.outputs.append(bytes, error)) {
        state.output = OutputState::kDropping;
        reporter.error(error + "; that file is left out");
        reporter.fileFinished(false);
      }
      break;
    }
    case OutputState::kHolding:
      if (state.heldBytes.empty()) state.heldFrom = state.pieceName;
      state.heldBytes.append(bytes);
      break;
    case OutputState::kDropping:
      break;
  }
}

void startOutput(RunState& state, platform::Reporter& reporter, std::string_view name,
                 std::size_t offset) {
  state.output = OutputState::kDropping;  // until the file is open
  std::string held;
  held.swap(state.heldBytes);  // they belong to this file, whatever becomes of it

  const std::string_view fileName = lastPathPart(name);
  if (!platform::fileNameProblem(fileName).empty()) {
    reporter.error(state.pieceName + ": offset " + std::to_string(offset) +
                   ": the FILENAME line names \"" + platform::printableName(name) +
                   "\", which is not a plain file name; that file is left out");
    return;
  }
  state.outputName.replace(kOutputNameOffset, std::string::npos, fileName);
  reporter.fileStarted(state.filesStarted++, 0, state.outputName);

  std::string error;
  state.outputPath = state.outputs.pathOf(fileName);
  if (!state.outputs.open(fileName, error) ||
      (!held.empty() && !state.outputs.append(held, error))) {
    reporter.error(error + "; that file is left out");
    reporter.fileFinished(false);
    return;
  }
  state.output = OutputState::kWriting;
  if (!held.empty())
    reporter.warning(state.outputPath + ": the " + std::to_string(held.size()) +
                     " bytes in front of the first speech text in the pieces (from the start of " +
                     state.heldFrom +
                     " on) are kept at the start of this file; take them out "
                     "unless they belong there");
}

void closeOutput(RunState& state, platform::Reporter& reporter) {
  if (state.output != OutputState::kWriting) return;
  state.output = OutputState::kDropping;
  std::string error;
  const bool committed = state.outputs.commit(error);
  if (!committed) reporter.error(error);
  reporter.fileFinished(committed);
}

void abandonOutput(RunState& state, platform::Reporter& reporter, std::string_view cause) {
  if (state.output != OutputState::kWriting) return;
  state.output = OutputState::kDropping;
  state.outputs.discard();
  reporter.error(state.outputPath + ": incomplete, as " + std::string(cause) +
                 "; the file is not written");
  reporter.fileFinished(false);
}

}  // namespace joiner
