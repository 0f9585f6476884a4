// What an editor may do to a text when it saves it again, and the undoing of it, for the
// speech text files and the numbered pieces alike: a UTF-8 byte order mark put in front,
// the whole saved as UTF-16 (refused: it no longer holds the game's bytes), and line ends
// other than CR LF. The result says what was met; each caller words what it reports.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/text_encoding.h"

namespace speech {

// How the line ends of a text are read.
enum class LineEnds {
  kByFirstLineEnd,  // as its first line end says: converted when that is LF or CR alone
  kAsTheyStand,
  kConverted,  // every LF alone and CR alone is read as CR LF
};

struct EditedText {
  bool savedAsUtf16 = false;          // refused: nothing below is set
  bool byteOrderMarkLeftOut = false;  // a UTF-8 byte order mark stood in front
  // The kind of the text's first line end, where kByFirstLineEnd decided by it (else kNone).
  platform::LineEnd firstLineEnd = platform::LineEnd::kNone;
  bool lineEndsConverted = false;
  // The text to read on: inside the bytes given, or in `rewritten` when it was converted.
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

// Readies the `size` bytes at `bytes`: refuses UTF-16 (with or without its byte order
// mark), leaves out a UTF-8 byte order mark in front, and reads the line ends as
// `lineEnds` says, building converted text in `rewritten`. With `dropLoneLineEndInFront`,
// where the line ends are converted, a line end alone at the very start (an LF, or a CR
// without an LF behind it) is left out: the rest of a CR LF that a cut between two pieces
// split. Throws std::bad_alloc when there is no memory for the converted text.
EditedText readyEditedText(const unsigned char* bytes, std::size_t size, LineEnds lineEnds,
                           bool dropLoneLineEndInFront, std::vector<unsigned char>& rewritten);

}  // namespace speech
