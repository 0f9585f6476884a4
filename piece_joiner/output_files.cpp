#include "piece_joiner/output_files.h"

#include <string>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/piece_format.h"
#include "piece_joiner/piece_scan.h"

namespace joiner {

void deliverBytes(RunState& state, std::string_view bytes) {
  if (bytes.empty()) return;
  if (state.outputOpen) {
    std::string error;
    if (!state.currentOutput.append(bytes.data(), bytes.size(), error)) {
      state.outputOpen = false;
      reportFailure(state, error + "; that file is left out");
    }
  } else if (!state.outputStarted) {
    if (state.heldBytes.empty()) state.heldFrom = state.pieceName;
    state.heldBytes.append(bytes);
  }
}

void startOutput(RunState& state, std::string_view name, std::size_t offset) {
  state.outputStarted = true;
  std::string held;
  held.swap(state.heldBytes);  // they belong to this file, whatever becomes of it

  if (!isPlainFileName(name)) {
    reportFailure(state, state.pieceName + ": offset " + std::to_string(offset) +
                             ": the FILENAME line names \"" + printableName(name) +
                             "\", which is not a plain file name; that file is left out");
    return;
  }
  state.outputName.replace(kOutputNameOffset, kNameSize, name);
  reportProgress(state, std::string(kWritingText) + state.outputName);

  std::string error;
  std::string path = platform::joinPath(state.outputFolder, std::string(name));
  if (!state.currentOutput.open(path, error) ||
      !state.currentOutput.append(held.data(), held.size(), error)) {
    reportFailure(state, error + "; that file is left out");
    return;
  }
  state.outputOpen = true;
}

void closeOutput(RunState& state) {
  if (!state.outputOpen) return;
  state.outputOpen = false;
  std::string error;
  if (!state.currentOutput.commit(error)) reportFailure(state, error);
}

}  // namespace joiner
