// Everything one run of the joiner keeps from piece to piece. joinPieces() owns the
// RunState of a run; the steps of the walk work on it and report to the caller's
// platform::Reporter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "piece_joiner/output_sink.h"
#include "piece_joiner/piece_format.h"
#include "piece_joiner/piece_places.h"
#include "speech_core/codecs.h"

namespace joiner {

// What becomes of the bytes due for output.
enum class OutputState {
  // The run has met no FILENAME line yet: they are held for the first output file.
  kHolding,
  // An output file is open: they are gathered for it.
  kWriting,
  // No file is open (the current one was refused, failed or left incomplete, which was
  // reported then, or it was just closed): they are dropped.
  kDropping,
};

// How the text of the last piece ended, for the line end at the start of the next one.
enum class PieceEnd {
  kOther,
  // Its line ends were converted, and it ended with one: a line end alone at the start of
  // the next piece is the rest of a CR LF that the cut split, and is left out.
  kConvertedLineEnd,
  // Its line ends stand as they are, and it ended with a CR alone: a line end alone at the
  // start of the next piece is the LF that completes it.
  kLoneCr,
};

// An output name met in this run: where its FILENAME line stands, the file name it gave,
// and whether that file was written (or stood there with the same bytes), or a file of
// other contents was left in its place (which its error names).
struct NamedOutput {
  PiecePlace fileNameLine;
  std::string file;
  bool written = false;
  bool earlierLeft = false;
};

struct RunState {
  RunState(OutputSink& sink, EarlierFiles earlierFiles) : outputs(sink), earlier(earlierFiles) {}

  // Where the output files go. The open one is gathered in `fileBytes` from one piece to
  // the next; when the next FILENAME line, or the last piece's end marker, closes it, it is
  // checked and given to `outputs` whole. A file that the run leaves incomplete is dropped.
  OutputSink& outputs;
  EarlierFiles earlier;
  OutputState output = OutputState::kHolding;
  // How messages name the output file begun last, and its name in the output folder.
  std::string outputPath;
  std::string outputFile;
  // The open output file's bytes so far; its start line begins at `shapeFrom` (behind bytes
  // held for it), and `places` maps its bytes to the pieces.
  std::string fileBytes;
  std::size_t shapeFrom = 0;
  FilePlaces places;
  // The output names met so far, by their names in lower case.
  std::unordered_map<std::string, NamedOutput> names;

  // The current piece: the piece number in its first four characters.
  std::string pieceName{kFirstPieceName};
  // "text\" and the name from the last FILENAME line, as the console shows it.
  std::string outputName{kFirstOutputName};
  // The output files started so far: the index of the next one.
  std::size_t filesStarted = 0;

  // Ends the walk: set by a stop marker, or by a failure that leaves no piece to go on with.
  bool stopRun = false;
  // The piece whose stop marker ended the run; empty while none did.
  std::string stoppedBy;
  std::int32_t stoppedAt = 0;
  // Set by the first spaced-out piece; that piece and every later one are re-aligned.
  bool realignOn = false;
  // Each piece's line ends are read as its own first line end says: converted when that is
  // LF or CR alone. A piece without one is read as the piece before it. `lineEndsConverted`
  // is the last piece's reading; `lineEndsTold` is set once a piece told it.
  bool lineEndsConverted = false;
  bool lineEndsTold = false;
  PieceEnd previousEnd = PieceEnd::kOther;
  // The current piece's only line end was a CR alone in front of its end marker, which told
  // nothing, and it was read as it stands: the next piece tells whether that CR was a line
  // end of its own (see preparePieceText).
  bool crUntold = false;
  // The piece before the current one, and the place of the end of its text.
  std::string previousPiece;
  PiecePlace previousEndPlace;
  // The current piece's text where it differs from its bytes as read: with its line ends
  // converted, or re-aligned; and with bytes carried over from the piece before in front.
  std::vector<unsigned char> changedPiece;
  std::string carriedPiece;

  // The text of the current piece, as the walk cuts it: `carrySize` bytes carried over from
  // the piece before, then the piece's own text. The last `ownBytesCarried` of them stand
  // for the piece's own first byte (the LF that completes a CR in front: messages count
  // it as the piece's). `lines` places its offsets in the pieces.
  std::size_t carrySize = 0;
  std::size_t ownBytesCarried = 0;
  PieceLines lines;
  // Offset in the current text of the first byte not yet given to an output file.
  std::size_t pendingStart = 0;
  // The start line found last in the current text, and where the line behind it begins, when
  // that line is a FILENAME line: the file begins there.
  std::size_t headAt = 0;
  std::size_t headNext = std::string::npos;
  // A start line that the piece's end cuts short; npos while none.
  std::size_t openHead = std::string::npos;
  // The start of a start line that ended the last piece's text, carried over to the next
  // piece's text (whose FILENAME line tells whether it begins a file), and its place.
  std::string carry;
  PiecePlace carryPlace;

  // Number of the current piece (0 to 9999), turned into digits through `codec`.
  std::int32_t pieceNumber = 0;
  speech::NumberCodec codec;

  // Bytes due in front of the start line of the run's first file, and the piece they
  // began in; they go to the start of that file.
  std::string heldBytes;
  std::string heldFrom;
};

}  // namespace joiner
