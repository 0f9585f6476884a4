// Many generated piece sets: speech text files joined, cut at random points, end markers
// appended. Whatever the cuts, every file must come back under text/ exactly (for spaced-out
// pieces: as re-aligning the whole file gives it). The control is the generated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "piece_joiner/joiner_test_support.h"
#include "tools/piece_cutter.h"
#include "speech_core/realign.h"

namespace joiner::testing {
namespace {

using Files = std::map<std::string, std::string>;

std::size_t uniform(std::mt19937& rng, std::size_t low, std::size_t high) {
  return std::uniform_int_distribution<std::size_t>(low, high)(rng);
}

// Dialogue with the bytes re-alignment reacts to, and bytes of the game's character set.
std::string randomLine(std::mt19937& rng) {
  static const std::string kPieces[] = {"a", "e", "E", "N", "n", "0", "9", " ", ".", ":", "/",
                                        "<", ">", "]", "[", "'", "\xE9", "\x81\x40", "</N>",
                                        "E: a.b", "] ", " [", "</ N>"};
  std::string line;
  for (std::size_t n = uniform(rng, 0, 12); n > 0; --n) line += kPieces[uniform(rng, 0, 22)];
  return line;
}

// Up to five files with distinct names NNNN.txt, in the order they are joined.
std::vector<std::pair<std::string, std::string>> randomFiles(std::mt19937& rng, bool spaced) {
  std::set<std::string> names;
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t count = uniform(rng, 1, 5); files.size() < count;) {
    char name[32];
    std::snprintf(name, sizeof name, "%04zu.txt", uniform(rng, 0, 9999));
    if (!names.insert(name).second) continue;
    std::vector<std::string> lines(uniform(rng, 0, 8));
    for (std::string& line : lines) line = randomLine(rng);
    files.emplace_back(name, spaced ? spacedSpeechText(name, lines) : speechText(name, lines));
  }
  return files;
}

// Joins the pieces in a folder of their own; returns what text/ holds.
Files joinInFolder(const std::vector<std::string>& pieces, std::string& problems) {
  TempFolder dir;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%04zu.txt", i);
    writeFile(dir.path() + "/" + name, pieces[i]);
  }
  RunState state;
  state.folder = dir.path();
  state.problem = [&](std::string_view message) { problems += std::string(message) + "\n"; };
  joinPieces(state);
  return folderContents(dir.path() + "/text");
}

// Editors often leave a line end behind the last thing in a file.
std::string marker(std::mt19937& rng, std::string_view plain, std::string_view spacedForm) {
  std::string text(uniform(rng, 0, 1) ? plain : spacedForm);
  if (uniform(rng, 0, 1)) text += "\r\n";
  return text;
}

std::vector<std::string> withMarkers(std::mt19937& rng, std::vector<std::string> pieces,
                                     bool spaced) {
  for (std::string& piece : pieces) {
    piece.resize(piece.size() - kEndMarkerSize);  // the cutter's plain marker
    bool last = &piece == &pieces.back();
    std::string_view plain = last ? speech::kStopMarker : speech::kNextPieceMarker;
    std::string_view spacedForm = last ? "[ XSXSX]" : "[ XNXNX]";
    piece += marker(rng, plain, spaced ? spacedForm : plain);
  }
  return pieces;
}

// Catches lost, doubled or misplaced bytes at any piece boundary, a file split between two
// outputs, and marker bytes (or an editor's line end behind a marker) left in a file.
TEST(JoiningPropertyTest, RandomCutsGiveBackEveryFile) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::string joined;
    Files expected;
    for (auto& [name, text] : randomFiles(rng, false)) {
      joined += text;
      expected[name] = text;
    }
    std::vector<std::size_t> cuts;
    for (std::size_t n = uniform(rng, 0, 8); n > 0; --n) {
      std::size_t cut = devtools::nextSafeCut(joined, uniform(rng, 1, joined.size() - 1));
      if (cut < joined.size()) cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::string problems;
    EXPECT_EQ(joinInFolder(withMarkers(rng, devtools::cutIntoPieces(joined, cuts), false), problems),
              expected);
    EXPECT_EQ(problems, "");
  }
}

// Spaced-out pieces, cut where an editor's splitter cuts (at line starts) but never between
// a file's start line and its FILENAME line: catches re-alignment that differs from
// re-aligning the whole file, or that stops after the first piece.
TEST(JoiningPropertyTest, RandomSpacedOutPiecesGiveBackEveryFileReAligned) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::string joined;
    Files expected;
    for (auto& [name, text] : randomFiles(rng, true)) {
      joined += text;
      std::string copy = text;
      copy.resize(speech::realignText(reinterpret_cast<unsigned char*>(copy.data()), copy.size(),
                                      speech::RealignVariant::kPieceJoiner));
      expected[name] = copy;
    }
    std::vector<std::size_t> lineStarts;
    for (std::size_t at = joined.find("\r\n"); at != std::string::npos;
         at = joined.find("\r\n", at + 1)) {
      if (joined.compare(at + 2, 9, "[:::::] F") != 0) lineStarts.push_back(at + 2);
    }
    for (std::size_t at = joined.find("[:::::] Speech START", 1); at != std::string::npos;
         at = joined.find("[:::::] Speech START", at + 1))
      lineStarts.push_back(at);
    std::shuffle(lineStarts.begin(), lineStarts.end(), rng);
    lineStarts.resize(std::min(lineStarts.size(), uniform(rng, 0, 8)));
    std::sort(lineStarts.begin(), lineStarts.end());

    std::string problems;
    EXPECT_EQ(joinInFolder(withMarkers(rng, devtools::cutIntoPieces(joined, lineStarts), true), problems),
              expected);
    EXPECT_EQ(problems, "");
  }
}

}  // namespace
}  // namespace joiner::testing
