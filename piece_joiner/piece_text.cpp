#include "piece_joiner/piece_text.h"

#include <new>
#include <span>
#include <string>

#include "speech_core/edited_text.h"
#include "speech_core/realign.h"

namespace joiner {

bool preparePieceText(RunState& state, platform::Reporter& reporter,
                      std::span<const unsigned char> bytes, std::string_view& text) {
  try {
    const bool firstPiece = state.lineEnds == speech::LineEnds::kByFirstLineEnd;
    const speech::EditedText edited = speech::readyEditedText(
        bytes.data(), bytes.size(), state.lineEnds, state.pieceEndedLine, state.changedPiece);
    if (edited.savedAsUtf16) {
      reporter.error(state.pieceName +
                     ": saved as UTF-16 text, which is not the game's own bytes; save it again "
                     "in them (as ANSI, not Unicode) and run again; the run stops here");
      return false;
    }
    if (edited.byteOrderMarkLeftOut)
      reporter.note(state.pieceName +
                    ": begins with a UTF-8 byte order mark (EF BB BF) that an editor put there; "
                    "it is left out");
    if (firstPiece) {
      state.lineEnds =
          edited.lineEndsConverted ? speech::LineEnds::kConverted : speech::LineEnds::kAsTheyStand;
      if (edited.lineEndsConverted)
        reporter.note(state.pieceName + ": the pieces were saved again with " +
                      (edited.firstLineEnd == platform::LineEnd::kLf ? "LF" : "CR") +
                      " line ends instead of CR LF; every line end in them is read as CR LF");
    }

    const unsigned char* data = edited.data;
    std::size_t size = edited.size;
    if (speech::needsRealignment(data, size)) state.realignOn = true;
    if (state.realignOn) {
      reporter.progress({platform::Step::kRealigning});
      // Re-alignment works in place: on a copy of the bytes as read.
      if (!edited.lineEndsConverted) state.changedPiece.assign(data, data + size);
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
