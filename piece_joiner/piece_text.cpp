#include "piece_joiner/piece_text.h"

#include <cstring>
#include <new>
#include <span>
#include <string>

#include "platform/text_encoding.h"
#include "speech_core/edited_text.h"
#include "speech_core/realign.h"

namespace joiner {
namespace {

// A line end that stands alone at the start of `data`: an LF, or a CR without an LF.
bool startsWithLoneLineEnd(const unsigned char* data, std::size_t size) {
  return size > 0 && (data[0] == '\n' || (data[0] == '\r' && (size == 1 || data[1] != '\n')));
}

// An end marker, plain or spaced out, begins at `at`.
bool endMarkerAhead(const unsigned char* data, std::size_t size, std::size_t at) {
  const std::string_view rest(reinterpret_cast<const char*>(data) + at, size - at);
  for (std::string_view marker : {std::string_view("[XNXNX]"), std::string_view("[XSXSX]"),
                                  std::string_view("[ XNXNX]"), std::string_view("[ XSXSX]")})
    if (rest.starts_with(marker)) return true;
  return false;
}

// The kind of the first line end from `from` on that tells how the piece was saved: a CR
// alone right in front of an end marker does not (kNone, with `crInFront` set, when no
// other comes first).
platform::LineEnd tellingLineEnd(const unsigned char* data, std::size_t size, std::size_t from,
                                 bool& crInFront) {
  crInFront = false;
  const platform::LineEnd first = platform::firstLineEnd(data + from, size - from);
  if (first != platform::LineEnd::kCr) return first;
  const auto* cr = static_cast<const unsigned char*>(std::memchr(data + from, '\r', size - from));
  crInFront = endMarkerAhead(data, size, static_cast<std::size_t>(cr - data) + 1);
  return crInFront ? platform::LineEnd::kNone : first;
}

const char* lineEndName(platform::LineEnd lineEnd) {
  return lineEnd == platform::LineEnd::kLf ? "LF" : "CR";
}

// Decides how the line ends of `piece` are read (see preparePieceText), with its note.
void readLineEnds(RunState& state, platform::Reporter& reporter, platform::LineEnd told,
                  const std::string& piece) {
  if (told == platform::LineEnd::kNone) return;  // read as the piece before
  const bool converted = told != platform::LineEnd::kCrLf;
  if (!state.lineEndsTold) {
    if (converted)
      reporter.note(piece + ": the pieces were saved again with " + lineEndName(told) +
                    " line ends instead of CR LF; every line end in them is read as CR LF");
  } else if (converted && !state.lineEndsConverted) {
    reporter.note(piece + ": unlike the piece in front of it, this piece was saved again with " +
                  lineEndName(told) +
                  " line ends instead of CR LF; every line end in it, and in the pieces behind "
                  "it saved alike, is read as CR LF");
  } else if (!converted && state.lineEndsConverted) {
    reporter.note(piece +
                  ": unlike the piece in front of it, this piece has CR LF line ends; they are "
                  "read as they stand, in it and in the pieces behind it saved alike");
  }
  state.lineEndsTold = true;
  state.lineEndsConverted = converted;
}

}  // namespace

bool preparePieceText(RunState& state, platform::Reporter& reporter,
                      std::span<const unsigned char> bytes, std::string_view& text) {
  try {
    std::vector<unsigned char>& changed = state.changedPiece;
    const speech::EditedText edited = speech::readyEditedText(
        bytes.data(), bytes.size(), speech::LineEnds::kAsTheyStand, false, changed);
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

    const unsigned char* data = edited.data;
    std::size_t size = edited.size;
    // A line end alone in front, behind a piece that ended in one, is the rest of a CR LF
    // that the cut split: left out behind a converted one, an LF behind a CR alone.
    const bool lead = state.previousEnd != PieceEnd::kOther && startsWithLoneLineEnd(data, size);
    if (state.previousEnd == PieceEnd::kLoneCr && (lead || state.crUntold)) {
      // Without a lead, the CR alone that told nothing was a line end of its own, as an
      // editor that saves CR line ends writes them.
      if (!lead) readLineEnds(state, reporter, platform::LineEnd::kCr, state.previousPiece);
      if (state.carry.empty()) state.carryPlace = state.previousEndPlace;
      state.carry.push_back('\n');
    }
    state.ownBytesCarried = lead && state.previousEnd == PieceEnd::kLoneCr ? 1 : 0;
    if (lead) {
      ++data;
      --size;
    }
    bool crInFront = false;
    const platform::LineEnd told = tellingLineEnd(data, size, 0, crInFront);
    readLineEnds(state, reporter, told, state.pieceName);
    state.crUntold = told == platform::LineEnd::kNone && crInFront && !state.lineEndsConverted;
    bool inChanged = false;
    if (state.lineEndsConverted) {
      changed = platform::withCrLfLineEnds(data, size);
      data = changed.data();
      size = changed.size();
      inChanged = true;
    }

    if (speech::needsRealignment(data, size)) state.realignOn = true;
    if (state.realignOn) {
      reporter.progress({platform::Step::kRealigning});
      // Re-alignment works in place: on a copy of the bytes as read.
      unsigned char* at = changed.data();
      if (!inChanged) {
        changed.assign(data, data + size);
        at = changed.data();
      }
      size = speech::realignText(at, size, speech::RealignVariant::kPieceJoiner);
      data = at;
    }
    text = std::string_view(reinterpret_cast<const char*>(data), size);

    state.carrySize = state.carry.size();
    if (!state.carry.empty()) {
      state.carriedPiece.assign(state.carry);
      state.carriedPiece.append(text);
      text = state.carriedPiece;
      state.carry.clear();
    }
    state.lines.reset(text, state.carrySize, state.carryPlace, state.pieceName, lead ? 2 : 1);
  } catch (const std::bad_alloc&) {
    reporter.error(state.pieceName +
                   ": not enough memory to convert or re-align it; the run stops here");
    return false;
  }
  return true;
}

}  // namespace joiner
