// Numbered pieces of joined speech text, and the names the joiner makes from them.
//
// Pieces 0000.txt, 0001.txt, ... (in any case) are consecutive stretches of speech text
// files written one behind the other. Each ends with "[XNXNX]" when another piece follows,
// "[XSXSX]" after the last. A file begins with its start line, "[:::::]Speech START[:::::]",
// right in front of its FILENAME line, whose name gives the output file's name.
#pragma once

#include <cstddef>
#include <string_view>

#include "speech_core/realign.h"
#include "speech_core/speech_format.h"

namespace joiner {

// Name of the first piece; its first four characters become each piece's number.
constexpr std::string_view kFirstPieceName = "0000.txt";
constexpr std::size_t kPieceNumberDigits = 4;
// Piece numbers run from 0 to 9999; no piece can follow 9999.txt.
constexpr int kPieceLimit = 10000;

// Both end markers are this long.
constexpr std::size_t kEndMarkerSize = speech::kNextPieceMarker.size();
static_assert(speech::kStopMarker.size() == kEndMarkerSize);

// A FILENAME line is recognised by "[" ":::::" at its offsets 0..5 and "FI" at 7..8.
constexpr std::size_t kFileNameTestSize = 9;
// Its name starts at offset 17 (16 where re-alignment took out the space behind the colon)
// and runs to the line's closing marker or line end.
constexpr std::size_t kNameOffset = 17;
// The game's own names, such as 0001.txt, are this long: a name that the piece's end cuts
// off is taken as this many bytes when it has them.
constexpr std::size_t kNameSize = 8;
// The walk resumes this far behind a FILENAME marker that it used as a cut.
constexpr std::size_t kResumeDistance = 18;
// A file begins this far in front of its FILENAME marker where no start line stands right
// in front of it: the length of a start line.
constexpr std::size_t kStartDistance = speech::kStartLineSize;

// A file's start line as the game's tools write it. Its first kHeadTestSize bytes,
// "[:::::]Speech START", mark a start line (a "head") wherever they stand.
constexpr std::string_view kStartLine = "[:::::]Speech START[:::::]\r\n";
static_assert(kStartLine.size() == kStartDistance);
constexpr std::size_t kHeadTestSize = 19;
// A head's line ends at most this far behind its start, or no FILENAME line follows it.
constexpr std::size_t kHeadLineLimit = 64;

// The output folder, and the output name as the console shows it: "text", a backslash and
// the name from offset kOutputNameOffset on.
constexpr std::string_view kOutputFolderName = "text";
constexpr std::string_view kFirstOutputName = "text\\0000.txt";
constexpr std::size_t kOutputNameOffset = 5;

}  // namespace joiner
