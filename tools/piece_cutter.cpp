/*
 * Turns a joined text back into piece files without splitting a file's start line or FILENAME
 * line. nextSafeCut moves a wanted offset forward to an allowed one, and evenCuts repeats that
 * through the text. cutIntoPieces copies the stretches between the cuts and adds the markers, and
 * writePieces stores the result.
 */
#include "tools/piece_cutter.h"

#include <algorithm>
#include <cstdio>

#include "piece_joiner/piece_format.h"
#include "piece_joiner/piece_scan.h"
#include "platform/file_io.h"

namespace devtools {
namespace {

using joiner::FileNameField;
using joiner::findFileName;
using joiner::findFileNameMarker;
using joiner::kPieceLimit;
using joiner::kStartDistance;

constexpr std::size_t kNone = std::string_view::npos;

}  // namespace

std::size_t nextSafeCut(std::string_view text, std::size_t at) {
  std::size_t cut = std::min(at, text.size());
  // A FILENAME line that holds the cut begins behind the line end in front of it.
  const std::size_t lineEnd = cut == 0 ? kNone : text.find_last_of("\r\n", cut - 1);
  // The cut may have grown since the last marker, so the next file is judged against the moved
  // cut.
  for (std::size_t f = findFileNameMarker(text, lineEnd == kNone ? 0 : lineEnd + 1); f != kNone;
       f = findFileNameMarker(text, f + 1)) {
    if (f >= cut + kStartDistance) break;  // the cut is in front of that file's start line
    const FileNameField name = findFileName(text, f);
    // A name that is not closed pushes the cut to the end of the text, which evenCuts takes as no
    // further cut.
    cut = std::max(cut, name.closed ? name.lineEnd : text.size());
  }
  return cut;
}

std::vector<std::size_t> evenCuts(std::string_view text, std::size_t pieceSize) {
  std::vector<std::size_t> cuts;
  // Each step counts from the moved cut. 25 bytes without markers and pieceSize 10 give 10 and 20;
  // the next try is clipped to 25 and ends the loop.
  for (std::size_t cut = nextSafeCut(text, pieceSize); cut < text.size();
       cut = nextSafeCut(text, cut + pieceSize))
    cuts.push_back(cut);
  return cuts;
}

std::vector<std::string> cutIntoPieces(std::string_view text, const std::vector<std::size_t>& cuts,
                                       std::string_view nextMarker, std::string_view stopMarker) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (std::size_t cut : cuts) {
    // Ascending cuts keep cut - begin from wrapping below zero.
    pieces.emplace_back(text.substr(begin, cut - begin)).append(nextMarker);
    begin = cut;
  }
  pieces.emplace_back(text.substr(begin)).append(stopMarker);
  return pieces;
}

bool writePieces(const std::string& folder, const std::vector<std::string>& pieces,
                 std::string& error) {
  // Checked before the first write, so a refusal writes nothing; a later write error leaves the
  // earlier pieces in place.
  if (pieces.size() > static_cast<std::size_t>(kPieceLimit)) {
    error = folder + ": " + std::to_string(pieces.size()) + " pieces are more than " +
            std::to_string(kPieceLimit);
    return false;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%04zu.txt", i);
    if (!platform::writeWholeFile(platform::joinPath(folder, name), pieces[i].data(),
                                  pieces[i].size(), error))
      return false;
  }
  return true;
}

}  // namespace devtools
