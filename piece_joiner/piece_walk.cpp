#include "piece_joiner/piece_walk.h"

#include <algorithm>
#include <cstdio>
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

constexpr std::size_t kNone = std::string_view::npos;

// Where the piece's own text begins in the text the walk cuts: behind the bytes carried over
// from the piece before, among which its first byte may stand.
std::size_t ownStart(const RunState& state) { return state.carrySize - state.ownBytesCarried; }

// Offset `at` of the text the walk cuts, in the piece's own text.
std::size_t ownOffset(const RunState& state, std::size_t at) {
  return at > ownStart(state) ? at - ownStart(state) : 0;
}

std::string atOffset(const RunState& state, std::size_t at) {
  return state.pieceName + ": offset " + std::to_string(ownOffset(state, at)) + ": ";
}

// The line of `text` that begins at `at`, quoted for a message.
std::string quotedLine(std::string_view text, std::size_t at) {
  const std::string_view line = text.substr(at, text.find_first_of("\r\n", at) - at);
  return "\"" + platform::printableName(line, 60) + "\"";
}

// Ends the run at the current piece before its stop marker: the output file open at that
// moment is incomplete and is dropped.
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

// What follows a start line.
enum class HeadEnd {
  kFileName,  // its FILENAME line: a file begins at the start line
  kOpen,      // the piece's end, before the start line ends or the line behind it shows
              // whether it is a FILENAME line: the next piece tells
  kOther,     // anything else: the start line begins no file
};
struct HeadLine {
  HeadEnd end;
  std::size_t next;  // where the line behind it begins; kNone when no line end came
};

// The line behind the start line at `at`, which must end within kHeadLineLimit bytes.
HeadLine readHead(std::string_view text, std::size_t at) {
  const std::size_t limit = std::min(text.size(), at + kHeadLineLimit);
  for (std::size_t p = at + kHeadTestSize; p < limit; ++p) {
    const char c = text[p];
    if (c == '[' && endMarkerAt(text, p) != ItemKind::kNone) return {HeadEnd::kOpen, kNone};
    if (c != '\r' && c != '\n') continue;
    const std::size_t next = p + (c == '\r' && p + 1 < text.size() && text[p + 1] == '\n' ? 2 : 1);
    for (std::size_t q = next; q < next + kFileNameTestSize; ++q)
      if (q == text.size() || (text[q] == '[' && endMarkerAt(text, q) != ItemKind::kNone))
        return {HeadEnd::kOpen, next};
    return {fileNameMarkerAt(text, next) ? HeadEnd::kFileName : HeadEnd::kOther, next};
  }
  return {limit == text.size() ? HeadEnd::kOpen : HeadEnd::kOther, kNone};
}

// A start line at `at` that begins no file: the file in front of it ends there, and the
// speech text from there on has no name and is dropped (with any bytes held for the first
// file) up to the next FILENAME line.
void nameless(RunState& state, platform::Reporter& reporter, std::string_view text, std::size_t at,
              const HeadLine& head) {
  deliverText(state, reporter, text, state.pendingStart, at);
  state.pendingStart = at;
  closeOutput(state, reporter);
  std::string alsoLost;
  if (state.output == OutputState::kHolding && !state.heldBytes.empty()) {
    alsoLost = ", nor are the " + std::to_string(state.heldBytes.size()) +
               " bytes in front of it (from the start of " + state.heldFrom + " on)";
    state.heldBytes.clear();
  }
  state.output = OutputState::kDropping;

  const PiecePlace place = state.lines.at(at);
  reporter.error(place.piece + ": line " + std::to_string(place.line) +
                 ": a \"Speech START\" line without a FILENAME line behind it (" +
                 (head.next == kNone ? std::string("it runs on without a line end")
                                     : "the next line reads " + quotedLine(text, head.next)) +
                 "), so the speech text that begins here has no name; it is not written" +
                 alsoLost +
                 "; write its FILENAME line as \"[:::::]FILENAME: <name>[:::::]\" and run again");
}

// Ends the output file before the file whose FILENAME marker stands at `p` and starts the
// file named `name`. The new file begins at the start line right in front of the FILENAME
// line, else 28 bytes in front of the marker; but never before the first byte that is still
// due: those bytes went to the previous file already. Before the run's first file, the
// bytes in front of that point are held for it.
void cutAtFileName(RunState& state, platform::Reporter& reporter, std::string_view text,
                   std::size_t p, std::string_view name) {
  std::size_t cut = state.headNext == p   ? state.headAt
                    : p >= kStartDistance ? p - kStartDistance
                                          : 0;
  cut = std::max(cut, state.pendingStart);
  deliverText(state, reporter, text, state.pendingStart, cut);
  state.pendingStart = cut;
  closeOutput(state, reporter);
  startOutput(state, reporter, name, ownOffset(state, p), state.lines.at(p));
}

// Where the carry begins in `body`, the piece's text in front of its end marker: at a start
// line that the end cuts short (with what there is of the line behind it), or at the start
// of one cut before its first kHeadTestSize bytes; at the end of the body when neither
// stands there. A FILENAME marker that begins in the carry is shown at offset 0 of the next
// piece.
std::size_t carryStart(const RunState& state, std::string_view body) {
  if (state.openHead != kNone && state.openHead >= state.pendingStart) return state.openHead;
  const std::size_t from =
      std::max(state.pendingStart, body.size() - std::min(body.size(), kHeadTestSize - 1));
  const std::size_t at = body.rfind('[');
  if (at != kNone && at >= from && kStartLine.starts_with(body.substr(at))) return at;
  return body.size();
}

// Cuts the piece text at its FILENAME lines and gives its bytes up to the end marker to
// the output files, in one pass over the text. Without an end marker, the bytes behind the
// last cut go nowhere, and the file they belonged to is incomplete.
void splitPiece(RunState& state, platform::Reporter& reporter, std::string_view text) {
  state.pendingStart = 0;
  state.headNext = kNone;
  state.openHead = kNone;
  FileNameFinder names(text);
  std::size_t fileNamesFrom = 0;
  PieceItem item = findItem(text, 0, 0);
  for (; item.kind == ItemKind::kFileName || item.kind == ItemKind::kHead;
       item = findItem(text, item.offset + 1, fileNamesFrom)) {
    const std::size_t p = item.offset;
    if (item.kind == ItemKind::kHead) {
      const HeadLine head = readHead(text, p);
      if (head.end == HeadEnd::kFileName) {
        state.headAt = p;
        state.headNext = head.next;
      } else if (head.end == HeadEnd::kOpen) {
        state.openHead = p;
      } else {
        nameless(state, reporter, text, p, head);
      }
      continue;
    }
    reporter.progress(
        {platform::Step::kFileNameLine, static_cast<std::int64_t>(ownOffset(state, p))});
    fileNamesFrom = p + 1;
    if (const std::optional<std::string_view> name = nameAt(state, reporter, text, names, p)) {
      cutAtFileName(state, reporter, text, p, *name);
      fileNamesFrom = p + kResumeDistance;
    }
  }

  const std::string_view body = text.substr(0, item.offset);
  // Converted text has every line end as a CR LF (a CR alone at the end of the piece's bytes
  // became one too): it ended in a line end when it ends in an LF.
  const char last = body.empty() ? '\0' : body.back();
  state.previousEnd = state.lineEndsConverted
                          ? (last == '\n' ? PieceEnd::kConvertedLineEnd : PieceEnd::kOther)
                          : (last == '\r' ? PieceEnd::kLoneCr : PieceEnd::kOther);
  if (item.kind == ItemKind::kNone) {
    const std::size_t from = std::max(state.pendingStart, ownStart(state));
    reporter.error(state.pieceName + ": no end marker \"" + std::string(speech::kNextPieceMarker) +
                   "\" or \"" + std::string(speech::kStopMarker) + "\"; its " +
                   std::to_string(text.size() - from) + " bytes from offset " +
                   std::to_string(ownOffset(state, from)) + " on are written nowhere");
    if (state.pendingStart < text.size())
      abandonOutput(state, reporter,
                    state.pieceName + " has no end marker and its part of this file is lost");
    return;
  }
  const std::size_t carry =
      item.kind == ItemKind::kNextPiece ? carryStart(state, body) : body.size();
  deliverText(state, reporter, text, state.pendingStart, carry);
  if (carry < body.size()) {
    state.carryPlace = state.lines.at(carry);
    state.carry.assign(body.substr(carry));
  }
  state.pendingStart = body.size();
  state.previousPiece = state.pieceName;
  state.previousEndPlace = state.lines.at(body.size() - (body.empty() ? 0 : 1));
  if (item.kind == ItemKind::kStop) {
    state.stopRun = true;
    state.stoppedBy = state.pieceName;
    state.stoppedAt = state.pieceNumber;
  }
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

// The number of the piece `name` ("0005.txt" gives 5).
int pieceNumberOf(std::string_view name) {
  int number = 0;
  for (std::size_t i = 0; i < kPieceNumberDigits && i < name.size(); ++i)
    number = number * 10 + (name[i] - '0');
  return number;
}

// A warning that names the pieces behind the one whose stop marker ended the run.
void reportPiecesBehind(PieceSource& pieces, const RunState& state, platform::Reporter& reporter) {
  const std::vector<std::string> behind = pieces.piecesBehind(state.stoppedAt);
  if (behind.empty()) return;
  // Runs of consecutive numbers as "<first> to <last>".
  std::string named;
  for (std::size_t i = 0; i < behind.size();) {
    std::size_t last = i;
    while (last + 1 < behind.size() &&
           pieceNumberOf(behind[last + 1]) == pieceNumberOf(behind[last]) + 1)
      ++last;
    named += (i > 0 ? ", " : "") + behind[i] + (last > i ? " to " + behind[last] : "");
    i = last + 1;
  }
  const bool one = behind.size() == 1;
  reporter.warning(
      named + ": " + (one ? "a numbered piece" : "numbered pieces") + " behind " + state.stoppedBy +
      ", whose stop marker \"" + std::string(speech::kStopMarker) + "\" ended the run; " +
      (one ? "it was" : "they were") + " not joined; if " + (one ? "it belongs" : "they belong") +
      " to these pieces, change that marker to \"" + std::string(speech::kNextPieceMarker) +
      "\" and run again, else move " + (one ? "it" : "them") + " away");
}

// "0005.txt" for 5.
std::string pieceNameOf(std::int32_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", static_cast<int>(number));
  return std::string(name) + std::string(kFirstPieceName.substr(kPieceNumberDigits));
}

}  // namespace

void joinPieces(PieceSource& pieces, OutputSink& outputs, platform::Reporter& reporter,
                EarlierFiles earlier) {
  const int errorsBefore = reporter.count(platform::Severity::kError);
  RunState state(outputs, earlier);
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
  if (!state.stoppedBy.empty()) reportPiecesBehind(pieces, state, reporter);
  if (reporter.count(platform::Severity::kError) > errorsBefore)
    reportEarlierFiles(state, reporter);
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

std::vector<std::string> PiecesInMemory::piecesBehind(std::int32_t number) {
  std::vector<std::string> names;
  for (std::size_t i = static_cast<std::size_t>(number) + 1; i < pieces_.size(); ++i)
    names.push_back(pieceNameOf(static_cast<std::int32_t>(i)));
  return names;
}

}  // namespace joiner
