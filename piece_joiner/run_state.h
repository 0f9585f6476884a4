// Everything one run of the joiner keeps from piece to piece. The program's main owns one
// RunState; joinPieces() and processPiece() work on it and report to the caller's
// platform::Reporter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "piece_joiner/piece_format.h"
#include "platform/file_io.h"
#include "speech_core/codecs.h"

namespace joiner {

// What becomes of the bytes due for output.
enum class OutputState {
  // The run has met no FILENAME line yet: they are held for the first output file.
  kHolding,
  // An output file is open: they are appended to it.
  kWriting,
  // No file is open (the current one was refused or failed, which was reported then, or
  // it was just closed): they are dropped.
  kDropping,
};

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
  OutputState output = OutputState::kHolding;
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
};

}  // namespace joiner
