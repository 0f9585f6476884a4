#include "piece_joiner/piece_text.h"

#include <new>
#include <span>
#include <string>

#include "platform/text_encoding.h"
#include "speech_core/realign.h"

namespace joiner {
namespace {

// Where the piece's text begins in `bytes` once a UTF-8 byte order mark is left out; npos
// for a piece saved as UTF-16, which is reported.
std::size_t textStart(const RunState& state, platform::Reporter& reporter,
                      std::span<const unsigned char> bytes) {
  switch (platform::detectEncoding(bytes.data(), bytes.size())) {
    case platform::TextEncoding::kUtf16:
      reporter.error(state.pieceName +
                     ": saved as UTF-16 text, which is not the game's own bytes; save it again "
                     "in them (as ANSI, not Unicode) and run again; the run stops here");
      return std::string_view::npos;
    case platform::TextEncoding::kUtf8Bom:
      reporter.note(state.pieceName +
                    ": begins with a UTF-8 byte order mark (EF BB BF) that an editor put there; "
                    "it is left out");
      return platform::kUtf8BomSize;
    case platform::TextEncoding::kPlain:
      break;
  }
  return 0;
}

void decideLineEnds(RunState& state, platform::Reporter& reporter, const unsigned char* data,
                    std::size_t size) {
  const platform::LineEnd first = platform::firstLineEnd(data, size);
  if (first != platform::LineEnd::kLf && first != platform::LineEnd::kCr) {
    state.lineEnds = LineEnds::kAsTheyStand;
    return;
  }
  state.lineEnds = LineEnds::kConverted;
  reporter.note(state.pieceName + ": the pieces were saved again with " +
                (first == platform::LineEnd::kLf ? "LF" : "CR") +
                " line ends instead of CR LF; every line end in them is read as CR LF");
}

// A line end that stands alone at the start of `data`: an LF, or a CR without an LF.
bool startsWithLoneLineEnd(const unsigned char* data, std::size_t size) {
  return size > 0 && (data[0] == '\n' || (data[0] == '\r' && (size == 1 || data[1] != '\n')));
}

}  // namespace

bool preparePieceText(RunState& state, platform::Reporter& reporter,
                      std::span<const unsigned char> bytes, std::string_view& text) {
  const std::size_t start = textStart(state, reporter, bytes);
  if (start == std::string_view::npos) return false;
  const unsigned char* data = bytes.data() + start;
  std::size_t size = bytes.size() - start;
  if (state.lineEnds == LineEnds::kUndecided) decideLineEnds(state, reporter, data, size);

  try {
    bool inChangedPiece = false;  // `data` points into state.changedPiece
    if (state.lineEnds == LineEnds::kConverted) {
      if (state.pieceEndedLine && startsWithLoneLineEnd(data, size)) {
        ++data;
        --size;
      }
      state.changedPiece = platform::withCrLfLineEnds(data, size);
      inChangedPiece = true;
      data = state.changedPiece.data();
      size = state.changedPiece.size();
    }
    if (speech::needsRealignment(data, size)) state.realignOn = true;
    if (state.realignOn) {
      reporter.progress({platform::Step::kRealigning});
      // Re-alignment works in place: on a copy of the bytes as read.
      if (!inChangedPiece) state.changedPiece.assign(data, data + size);
      size = speech::realignText(state.changedPiece.data(), size,
                                 speech::RealignVariant::kPieceJoiner);
      data = state.changedPiece.data();
    }
    text = std::string_view(reinterpret_cast<const char*>(data), size);
  } catch (const std::bad_alloc&) {
    reporter.error(state.pieceName +
                   ": not enough memory to convert or re-align it; the run stops here");
    return false;
  }
  return true;
}

}  // namespace joiner
