// Everything one run of the joiner keeps from piece to piece. The program's main owns one
// RunState; joinPieces() and processPiece() work on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "piece_joiner/piece_format.h"
#include "platform/file_io.h"
#include "speech_core/codecs.h"

namespace joiner {

struct RunState {
  // Folder that holds the pieces and the output folder; "" is the current folder.
  std::string folder;
  // The current piece, inside `folder`: the piece number in its first four characters.
  std::string pieceName{kFirstPieceName};
  // "text\" and the eight name bytes of the last FILENAME line, as the console shows it.
  std::string outputName{kFirstOutputName};
  // Path of the output folder (an existing folder named "text" in any case), once opened.
  std::string outputFolder;

  // The output file being written; it stays open from one piece to the next and is
  // renamed into place when the next FILENAME line, or the end of the run, closes it.
  platform::SafeFile currentOutput;
  bool outputOpen = false;
  // Set by the first FILENAME line of the run, whether or not its file could be made.
  // Until then bytes due for output are held for the first output file; afterwards bytes
  // due while no file is open belong to a file that was refused, and are dropped.
  bool outputStarted = false;
  // Ends the walk: set for an answer other than "y", by a stop marker, or by a failure
  // that leaves no piece to go on with.
  bool stopRun = false;
  // Set by the first spaced-out piece; that piece and every later one are re-aligned.
  bool realignOn = false;
  // Offset in the current piece of the first byte not yet given to an output file.
  std::size_t pendingStart = 0;

  // Number of the current piece (0 to 9999), turned into digits through `codec`.
  std::int32_t pieceNumber = 0;
  speech::NumberCodec codec;

  // Bytes due before the first FILENAME line of the run, and the piece they began in.
  std::string heldBytes;
  std::string heldFrom;

  // Set by every failure; the program then ends with exit status 1.
  bool failed = false;
  // Receive the console progress lines and the error messages ("<file>: <reason>").
  // Unset, nothing is reported.
  std::function<void(std::string_view)> progress;
  std::function<void(std::string_view)> problem;
};

// Passes one console line to state.progress.
inline void reportProgress(RunState& state, std::string_view line) {
  if (state.progress) state.progress(line);
}

// Marks the run failed and passes the message ("<file>: <reason>") to state.problem.
inline void reportFailure(RunState& state, std::string_view message) {
  state.failed = true;
  if (state.problem) state.problem(message);
}

}  // namespace joiner
