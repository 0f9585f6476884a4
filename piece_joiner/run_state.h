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
  // No file is open (the current one was refused, failed or left incomplete, which was
  // reported then, or it was just closed): they are dropped.
  kDropping,
};

// How the line ends of the pieces are read; the run's first piece decides.
enum class LineEnds {
  kUndecided,
  // Its first line ends in CR LF (or it has no line end): every byte is read as it stands.
  kAsTheyStand,
  // Its first line ends in LF or CR alone: the pieces were saved again with other line
  // ends, and every LF alone and CR alone is read as CR LF.
  kConverted,
};

struct RunState {
  // Folder that holds the pieces and the output folder; "" is the current folder.
  std::string folder;
  // The current piece, inside `folder`: the piece number in its first four characters.
  std::string pieceName{kFirstPieceName};
  // "text\" and the name from the last FILENAME line, as the console shows it.
  std::string outputName{kFirstOutputName};
  // Path of the output folder (an existing folder named "text" in any case), once opened.
  std::string outputFolder;

  // The output file being written; it stays open from one piece to the next and is
  // renamed into place when the next FILENAME line, or the last piece's end marker, closes
  // it. A file that the run leaves incomplete is thrown away instead.
  platform::SafeFile currentOutput;
  OutputState output = OutputState::kHolding;
  // Ends the walk: set for an answer other than "y", by a stop marker, or by a failure
  // that leaves no piece to go on with.
  bool stopRun = false;
  // Set by the first spaced-out piece; that piece and every later one are re-aligned.
  bool realignOn = false;
  LineEnds lineEnds = LineEnds::kUndecided;
  // The last piece's bytes in front of its end marker ended in a line end. While line ends
  // are converted, a line end alone at the start of the next piece is then the rest of one
  // CR LF that the cut between the pieces split.
  bool pieceEndedLine = false;
  // Offset in the current piece of the first byte not yet given to an output file.
  std::size_t pendingStart = 0;

  // Number of the current piece (0 to 9999), turned into digits through `codec`.
  std::int32_t pieceNumber = 0;
  speech::NumberCodec codec;

  // Bytes due in front of the start line of the run's first file, and the piece they
  // began in; they go to the start of that file.
  std::string heldBytes;
  std::string heldFrom;
};

}  // namespace joiner
