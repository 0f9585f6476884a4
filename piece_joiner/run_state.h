// Everything one run of the joiner keeps from piece to piece. joinPieces() owns the
// RunState of a run; the steps of the walk work on it and report to the caller's
// platform::Reporter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "piece_joiner/output_sink.h"
#include "piece_joiner/piece_format.h"
#include "speech_core/codecs.h"
#include "speech_core/edited_text.h"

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

struct RunState {
  explicit RunState(OutputSink& sink) : outputs(sink) {}

  // Where the output files go. The open one stays open from one piece to the next and is
  // committed when the next FILENAME line, or the last piece's end marker, closes it. A
  // file that the run leaves incomplete is discarded instead.
  OutputSink& outputs;
  OutputState output = OutputState::kHolding;
  // How messages name the output file begun last.
  std::string outputPath;

  // The current piece: the piece number in its first four characters.
  std::string pieceName{kFirstPieceName};
  // "text\" and the name from the last FILENAME line, as the console shows it.
  std::string outputName{kFirstOutputName};
  // The output files started so far: the index of the next one.
  std::size_t filesStarted = 0;

  // Ends the walk: set by a stop marker, or by a failure that leaves no piece to go on with.
  bool stopRun = false;
  // Set by the first spaced-out piece; that piece and every later one are re-aligned.
  bool realignOn = false;
  // How the line ends of the pieces are read: the run's first piece decides by its first
  // line end, and the later pieces are read alike.
  speech::LineEnds lineEnds = speech::LineEnds::kByFirstLineEnd;
  // The last piece's bytes in front of its end marker ended in a line end. While line ends
  // are converted, a line end alone at the start of the next piece is then the rest of one
  // CR LF that the cut between the pieces split.
  bool pieceEndedLine = false;
  // Offset in the current piece of the first byte not yet given to an output file.
  std::size_t pendingStart = 0;
  // The current piece's text where it differs from its bytes as read: with its line ends
  // converted, or re-aligned.
  std::vector<unsigned char> changedPiece;

  // Number of the current piece (0 to 9999), turned into digits through `codec`.
  std::int32_t pieceNumber = 0;
  speech::NumberCodec codec;

  // Bytes due in front of the start line of the run's first file, and the piece they
  // began in; they go to the start of that file.
  std::string heldBytes;
  std::string heldFrom;
};

}  // namespace joiner
