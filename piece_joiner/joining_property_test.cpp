// Many generated piece sets: speech text files joined, cut at random points, end markers
// appended. Whatever the cuts, every file must come back under text/ exactly (for spaced-out
// pieces: as re-aligning the whole file gives it). The control is the generated files; the
// joiner on the same bytes in memory must agree with the run on files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "piece_joiner/piece_format.h"
#include "speech_core/realign.h"
#include "tests/support/piece_joiner_fixture.h"
#include "tools/piece_cutter.h"

namespace joiner {
namespace {

using namespace testutil;

std::size_t uniform(std::mt19937& rng, std::size_t low, std::size_t high) {
  return std::uniform_int_distribution<std::size_t>(low, high)(rng);
}

// Dialogue with the bytes re-alignment reacts to, and bytes of the game's character set.
std::string randomLine(std::mt19937& rng) {
  static const std::string kPieces[] = {
      "a", "e", "E", "N", "n",    "0",        "9",    " ",      ".",  ":",  "/",    "<",
      ">", "]", "[", "'", "\xE9", "\x81\x40", "</N>", "E: a.b", "] ", " [", "</ N>"};
  std::string line;
  for (std::size_t n = uniform(rng, 0, 12); n > 0; --n) line += kPieces[uniform(rng, 0, 22)];
  return line;
}

// Up to five files with distinct names joined one behind the other, and what joining their
// pieces must give back: each file as it stands, or for spaced-out files as re-aligning the
// whole file gives it. The names are NNNN.txt or of other lengths (nN.txt), and a FILENAME
// line may hold a full path to the file.
struct Sample {
  std::string joined;
  Files expected;
};

Sample randomSample(std::mt19937& rng, bool spaced) {
  static const char* const kFolders[] = {"", "", "C:\\work\\", "/home/x/"};
  Sample sample;
  for (std::size_t count = uniform(rng, 1, 5); sample.expected.size() < count;) {
    char name[32];
    std::snprintf(name, sizeof name, uniform(rng, 0, 2) ? "%04zu.txt" : "n%zu.txt",
                  uniform(rng, 0, 9999));
    if (sample.expected.count(name) != 0) continue;
    std::vector<std::string> lines(uniform(rng, 0, 8));
    for (std::string& line : lines) line = randomLine(rng);
    const std::string text =
        numberedSpeechText(kFolders[uniform(rng, 0, 3)] + std::string(name), lines, spaced);
    sample.joined += text;
    sample.expected[name] = spaced ? joinerRealigned(text) : text;
  }
  return sample;
}

// Every problem that `reporter` got, one a line, led by "error: ", "warning: " or "note: ".
std::string problemLines(const platform::ReportLog& reporter) {
  static const char* const kLabels[] = {"error: ", "warning: ", "note: "};
  std::string lines;
  for (const auto& problem : reporter.problems())
    lines += kLabels[static_cast<int>(problem.severity)] + problem.message + "\n";
  return lines;
}

// Joins the pieces in a folder of their own; returns what text/ holds and sets `problems`
// to every problem reported. The joiner on the same bytes in memory must give the same
// files and report the same.
Files joinInFolder(const std::vector<std::string>& pieces, std::string& problems) {
  TempFolder dir;
  std::string error;
  EXPECT_TRUE(devtools::writePieces(dir.path().string(), pieces, error)) << error;
  platform::ReportLog reporter;
  joinPieceFiles(dir.path().string(), true, reporter);
  problems = problemLines(reporter);
  const Files files = folderContents(dir.path() / "text");

  PiecesInMemory source(pieces);
  OutputsInMemory outputs((dir.path() / "text").string() + "/");
  platform::ReportLog inMemory;
  joinPieces(source, outputs, inMemory);
  EXPECT_EQ(outputs.files, files);
  EXPECT_EQ(problemLines(inMemory), problems);
  return files;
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

// Safe cuts (never inside a file's start line or FILENAME name) at random offsets.
std::vector<std::size_t> randomSafeCuts(std::mt19937& rng, const std::string& joined) {
  std::vector<std::size_t> cuts;
  for (std::size_t n = uniform(rng, 0, 8); n > 0; --n) {
    std::size_t cut = devtools::nextSafeCut(joined, uniform(rng, 1, joined.size() - 1));
    if (cut < joined.size()) cuts.push_back(cut);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

// Cuts where an editor's splitter cuts, at random line starts, but never between a file's
// start line and its FILENAME line.
std::vector<std::size_t> randomLineStartCuts(std::mt19937& rng, const std::string& joined) {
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
  return lineStarts;
}

// The pieces as editors save them again: all with LF line ends, with CR line ends, or with
// only the CR LF pairs made LF (the first piece always, each later one at random), and a
// UTF-8 byte order mark in front of a piece at random.
std::vector<std::string> savedAgain(std::mt19937& rng, std::vector<std::string> pieces) {
  const std::size_t editor = uniform(rng, 0, 2);
  for (std::string& piece : pieces) {
    if (&piece == &pieces.front() || uniform(rng, 0, 1))
      piece = editor == 0   ? withLineEnds(piece, "\n")
              : editor == 1 ? withLineEnds(piece, "\r")
                            : withPairsAsLf(piece);
    if (uniform(rng, 0, 2) == 0) piece.insert(0, kUtf8Bom);
  }
  return pieces;
}

// For each of 150 seeds: a sample, spaced out or not, cut where `pickCuts` says; each piece
// ends with an end marker in a random form (spaced out or not as `spaced` allows), and is
// saved again by an editor when `resaved` is set. Joining the pieces must give back every
// file and report no problem (but notes on what the editors did).
using CutPicker = std::vector<std::size_t> (*)(std::mt19937& rng, const std::string& joined);

void expectRandomSamplesJoinedBack(bool spaced, CutPicker pickCuts, bool resaved = false) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const Sample sample = randomSample(rng, spaced);
    const std::vector<std::size_t> cuts = pickCuts(rng, sample.joined);
    std::vector<std::string> pieces =
        withMarkers(rng, devtools::cutIntoPieces(sample.joined, cuts), spaced);
    if (resaved) pieces = savedAgain(rng, pieces);
    std::string problems;
    EXPECT_EQ(joinInFolder(pieces, problems), sample.expected);
    if (!resaved) {
      EXPECT_EQ(problems, "");
      continue;
    }
    for (std::size_t at = 0; at < problems.size(); at = problems.find('\n', at) + 1)
      EXPECT_EQ(problems.compare(at, 6, "note: "), 0) << problems;
  }
}

// Catches lost, doubled or misplaced bytes at any piece boundary, a file split between two
// outputs, marker bytes (or an editor's line end behind a marker) left in a file, a wrong
// name, and a cut that splits a FILENAME line.
TEST(JoiningPropertyTest, RandomCutsGiveBackEveryFile) {
  expectRandomSamplesJoinedBack(false, randomSafeCuts);
}

// Spaced-out pieces cut at line starts: catches re-alignment that differs from re-aligning
// the whole file, or that stops after the first piece.
TEST(JoiningPropertyTest, RandomSpacedOutPiecesGiveBackEveryFileReAligned) {
  expectRandomSamplesJoinedBack(true, randomLineStartCuts);
}

// Pieces saved again by editors: catches line ends or byte order marks that reach the
// files, a CR LF split between two pieces that comes back as two, and a wrong cut (the
// start line of a file saved with LF is 27 bytes).
TEST(JoiningPropertyTest, RandomPiecesSavedAgainGiveBackEveryFile) {
  expectRandomSamplesJoinedBack(false, randomSafeCuts, true);
}

TEST(JoiningPropertyTest, RandomSpacedOutPiecesSavedAgainGiveBackEveryFileReAligned) {
  expectRandomSamplesJoinedBack(true, randomLineStartCuts, true);
}

}  // namespace
}  // namespace joiner
