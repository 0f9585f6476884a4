#include "piece_joiner/piece_walk.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "piece_joiner/console_texts.h"
#include "piece_joiner/output_files.h"
#include "piece_joiner/piece_format.h"
#include "piece_joiner/piece_scan.h"
#include "platform/folders.h"
#include "speech_core/realign.h"

namespace joiner {
namespace {

std::string atOffset(const RunState& state, std::size_t offset) {
  return state.pieceName + ": offset " + std::to_string(offset) + ": ";
}

// Ends the output file before the file whose FILENAME marker stands at `p` and starts the
// file it names. The new file begins 28 bytes in front of the marker, but never before the
// first byte that is still due: those bytes went to the previous file already.
void cutAtFileName(RunState& state, platform::Reporter& reporter, std::string_view text,
                   std::size_t p) {
  reporter.progress(std::string(kSearchingText) + std::to_string(p));
  if (state.output != OutputState::kHolding) {
    std::size_t cut = p >= kStartDistance ? std::max(p - kStartDistance, state.pendingStart)
                                          : state.pendingStart;
    deliverBytes(state, reporter, text.substr(state.pendingStart, cut - state.pendingStart));
    state.pendingStart = cut;
    closeOutput(state, reporter);
  }
  startOutput(state, reporter, text.substr(p + kNameOffset, kNameSize), p);
}

// Cuts the piece text at its FILENAME lines and gives its bytes up to the end marker to
// the output files. Without an end marker, the bytes behind the last cut go nowhere.
void splitPiece(RunState& state, platform::Reporter& reporter, std::string_view text) {
  state.pendingStart = 0;
  EndMarker end = findEndMarker(text);
  std::string_view body = text.substr(0, end.found ? end.offset : text.size());

  for (std::size_t p = findFileNameMarker(body, 0); p != std::string_view::npos;) {
    if (body.size() - p < kNameOffset + kNameSize) {
      reporter.error(atOffset(state, p) +
                     "the name in this FILENAME line runs past the end of the piece; "
                     "the line is not used to start a file");
      p = findFileNameMarker(body, p + 1);
      continue;
    }
    cutAtFileName(state, reporter, body, p);
    p = findFileNameMarker(body, p + kResumeDistance);
  }

  if (!end.found) {
    reporter.error(state.pieceName + ": no end marker \"" +
                   std::string(speech::kNextPieceMarker) + "\" or \"" +
                   std::string(speech::kStopMarker) + "\"; its " +
                   std::to_string(text.size() - state.pendingStart) + " bytes from offset " +
                   std::to_string(state.pendingStart) + " on are written nowhere");
    return;
  }
  deliverBytes(state, reporter, body.substr(state.pendingStart));
  state.pendingStart = body.size();
  if (end.stop) state.stopRun = true;
}

}  // namespace

void processPiece(RunState& state, platform::Reporter& reporter) {
  std::vector<unsigned char> text;
  std::string error;
  if (!platform::readWholeFile(platform::joinPath(state.folder, state.pieceName), text, error)) {
    reporter.error(error + "; the run stops here");
    state.stopRun = true;
    return;
  }
  reporter.progress(std::string(kOpenFileText) + state.pieceName);

  if (speech::needsRealignment(text.data(), text.size())) state.realignOn = true;
  std::size_t size = text.size();
  if (state.realignOn) {
    reporter.progress(kRealigningText);
    try {
      size = speech::realignText(text.data(), size, speech::RealignVariant::kPieceJoiner);
    } catch (const std::bad_alloc&) {
      reporter.error(state.pieceName + ": not enough memory to re-align it; the run stops here");
      state.stopRun = true;
      return;
    }
  }
  splitPiece(state, reporter, std::string_view(reinterpret_cast<const char*>(text.data()), size));
}

void joinPieces(RunState& state, platform::Reporter& reporter) {
  std::string error;
  if (!platform::openOutputFolder(state.folder, std::string(kOutputFolderName), state.outputFolder,
                                  error)) {
    reporter.error(error);
    return;
  }
  while (!state.stopRun) {
    if (state.pieceNumber >= kPieceLimit) {
      reporter.error(state.pieceName + ": ends with \"" + std::string(speech::kNextPieceMarker) +
                     "\", but no piece can follow it; the run stops here");
      break;
    }
    state.codec.numberRegister = state.pieceNumber;
    speech::numberToDigits(state.codec);
    state.pieceName.replace(0, kPieceNumberDigits,
                            reinterpret_cast<const char*>(state.codec.fieldBuffer),
                            kPieceNumberDigits);
    processPiece(state, reporter);
    ++state.pieceNumber;
  }
  closeOutput(state, reporter);
  if (!state.heldBytes.empty()) {
    reporter.error(state.heldFrom + ": no FILENAME line in this piece or any later one; the " +
                   std::to_string(state.heldBytes.size()) +
                   " bytes from its start on belong to no file and are written nowhere");
    state.heldBytes.clear();
  }
}

}  // namespace joiner
