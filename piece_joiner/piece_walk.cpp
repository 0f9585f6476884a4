#include "piece_joiner/piece_walk.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "piece_joiner/piece_format.h"
#include "piece_joiner/piece_scan.h"
#include "piece_joiner/piece_text.h"
#include "piece_joiner/run_outputs.h"
#include "piece_joiner/run_state.h"
#include "platform/names.h"

namespace joiner {
namespace {

std::string atOffset(const RunState& state, std::size_t offset) {
  return state.pieceName + ": offset " + std::to_string(offset) + ": ";
}

// Ends the run at the current piece before its stop marker: the output file open at that
// moment is incomplete and is discarded.
void stopEarly(RunState& state, platform::Reporter& reporter) {
  state.stopRun = true;
  abandonOutput(state, reporter,
                "the run stopped at " + state.pieceName + " before the end of this file");
}

// The name of the FILENAME line at `p`; none (after an error) when the piece's end cuts it
// off too short to use. A name cut off behind kNameSize bytes is taken as those bytes, the
// length of the game's own names, with a warning.
std::optional<std::string_view> nameAt(const RunState& state, platform::Reporter& reporter,
                                       std::string_view text, FileNameFinder& names,
                                       std::size_t p) {
  const FileNameField field = names.find(p);
  std::string_view name = text.substr(field.begin, field.end - field.begin);
  if (field.closed) return name;
  if (name.size() < kNameSize) {
    reporter.error(atOffset(state, p) +
                   "the name in this FILENAME line runs past the end of the piece; "
                   "the line is not used to start a file");
    return std::nullopt;
  }
  name = name.substr(0, kNameSize);
  reporter.warning(atOffset(state, p) +
                   "the name in this FILENAME line reaches the end of the piece; its first " +
                   std::to_string(kNameSize) + " bytes \"" + platform::printableName(name) +
                   "\" are taken as the name");
  return name;
}

// Ends the output file before the file whose FILENAME marker stands at `p` and starts the
// file named `name`. The new file begins 28 bytes in front of the marker, but never before
// the first byte that is still due: those bytes went to the previous file already. Before
// the run's first file, the bytes in front of that point are held for it.
void cutAtFileName(RunState& state, platform::Reporter& reporter, std::string_view text,
                   std::size_t p, std::string_view name) {
  std::size_t cut =
      p >= kStartDistance ? std::max(p - kStartDistance, state.pendingStart) : state.pendingStart;
  deliverBytes(state, reporter, text.substr(state.pendingStart, cut - state.pendingStart));
  state.pendingStart = cut;
  closeOutput(state, reporter);
  startOutput(state, reporter, name, p);
}

// Cuts the piece text at its FILENAME lines and gives its bytes up to the end marker to
// the output files, in one pass over the text. Without an end marker, the bytes behind the
// last cut go nowhere, and the file they belonged to is incomplete.
void splitPiece(RunState& state, platform::Reporter& reporter, std::string_view text) {
  state.pendingStart = 0;
  FileNameFinder names(text);
  PieceItem item = findItem(text, 0, 0);
  while (item.kind == ItemKind::kFileName) {
    const std::size_t p = item.offset;
    reporter.progress({platform::Step::kFileNameLine, static_cast<std::int64_t>(p)});
    std::size_t fileNamesFrom = p + 1;
    if (const std::optional<std::string_view> name = nameAt(state, reporter, text, names, p)) {
      cutAtFileName(state, reporter, text, p, *name);
      fileNamesFrom = p + kResumeDistance;
    }
    item = findItem(text, p + 1, fileNamesFrom);
  }

  const std::string_view body = text.substr(0, item.offset);
  // Only converted text is asked about it, and there every line end is a CR LF (a CR alone
  // at the end of the piece's bytes became one too): a line end is an LF.
  state.pieceEndedLine = !body.empty() && body.back() == '\n';
  if (item.kind == ItemKind::kNone) {
    reporter.error(state.pieceName + ": no end marker \"" + std::string(speech::kNextPieceMarker) +
                   "\" or \"" + std::string(speech::kStopMarker) + "\"; its " +
                   std::to_string(text.size() - state.pendingStart) + " bytes from offset " +
                   std::to_string(state.pendingStart) + " on are written nowhere");
    if (state.pendingStart < text.size())
      abandonOutput(state, reporter,
                    state.pieceName + " has no end marker and its part of this file is lost");
    return;
  }
  deliverBytes(state, reporter, body.substr(state.pendingStart));
  state.pendingStart = body.size();
  if (item.kind == ItemKind::kStop) state.stopRun = true;
}

// Shows the piece, prepares its text and cuts it; a piece that cannot be used stops the run.
void processPiece(RunState& state, platform::Reporter& reporter, PieceBytes bytes) {
  reporter.progress({platform::Step::kPieceOpened, 0, state.pieceName});
  std::string_view text;
  if (!preparePieceText(state, reporter, bytes, text)) {
    stopEarly(state, reporter);
    return;
  }
  splitPiece(state, reporter, text);
}

}  // namespace

void joinPieces(PieceSource& pieces, OutputSink& outputs, platform::Reporter& reporter) {
  RunState state(outputs);
  PieceBytes bytes;
  std::string error;
  for (; !state.stopRun; ++state.pieceNumber) {
    if (state.pieceNumber >= kPieceLimit) {
      reporter.error(state.pieceName + ": ends with \"" + std::string(speech::kNextPieceMarker) +
                     "\", but no piece can follow it; the run stops here");
      stopEarly(state, reporter);
      break;
    }
    state.codec.numberRegister = state.pieceNumber;
    speech::numberToDigits(state.codec);
    state.pieceName.replace(0, kPieceNumberDigits,
                            reinterpret_cast<const char*>(state.codec.fieldBuffer),
                            kPieceNumberDigits);
    if (!pieces.read(state.pieceNumber, state.pieceName, bytes, error)) {
      reporter.error(error + "; the run stops here");
      stopEarly(state, reporter);
      break;
    }
    processPiece(state, reporter, bytes);
  }
  closeOutput(state, reporter);
  if (!state.heldBytes.empty()) {
    reporter.error(state.heldFrom + ": no FILENAME line in this piece or any later one; the " +
                   std::to_string(state.heldBytes.size()) +
                   " bytes from its start on belong to no file and are written nowhere");
    state.heldBytes.clear();
  }
}

bool PiecesInMemory::read(std::int32_t number, const std::string& name, PieceBytes& bytes,
                          std::string& error) {
  if (number < 0 || static_cast<std::size_t>(number) >= pieces_.size()) {
    error = name + ": no such piece";
    return false;
  }
  const std::string& piece = pieces_[static_cast<std::size_t>(number)];
  bytes = PieceBytes(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
  return true;
}

}  // namespace joiner
