/*
 * Carries the bytes of one output file at a time, with RunState::output deciding what becomes of
 * them. Bytes that come before a file is begun can be held; startOutput puts them at the head of
 * the file it opens, deliverBytes appends to it, and closeOutput commits it. A file must be closed
 * before the next is started, since startOutput resets the state that closeOutput checks.
 */
#include "piece_joiner/output_files.h"

#include <string>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/piece_format.h"
#include "platform/names.h"

namespace joiner {

void deliverBytes(RunState& state, platform::Reporter& reporter, std::string_view bytes) {
  if (bytes.empty()) return;
  switch (state.output) {
    case OutputState::kWriting: {
      std::string error;
      if (!state.currentOutput.append(bytes.data(), bytes.size(), error)) {
        state.output = OutputState::kDropping;
        reporter.error(error + "; that file is left out");
      }
      break;
    }
    case OutputState::kHolding:
      // Set by the first held block only: bytes held from 0000.txt and then 0001.txt leave
      // heldFrom at 0000.txt.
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

  // Checked before the path is built, so that a name such as "../a.txt" never reaches open().
  if (!platform::fileNameProblem(name).empty()) {
    reporter.error(state.pieceName + ": offset " + std::to_string(offset) +
                   ": the FILENAME line names \"" + platform::printableName(name) +
                   "\", which is not a plain file name; that file is left out");
    return;
  }
  state.outputName.replace(kOutputNameOffset, kNameSize, name);
  reporter.progress(std::string(kWritingText) + state.outputName);

  std::string error;
  std::string path = platform::joinPath(state.outputFolder, std::string(name));
  if (!state.currentOutput.open(path, error) ||
      !state.currentOutput.append(held.data(), held.size(), error)) {
    reporter.error(error + "; that file is left out");
    return;
  }
  state.output = OutputState::kWriting;
}

void closeOutput(RunState& state, platform::Reporter& reporter) {
  if (state.output != OutputState::kWriting) return;
  // Changed before the commit, so a second call does nothing, even after a failed commit.
  state.output = OutputState::kDropping;
  std::string error;
  if (!state.currentOutput.commit(error)) reporter.error(error);
}

}  // namespace joiner
