#include "piece_joiner/piece_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "piece_joiner/joiner_test_support.h"

namespace joiner::testing {
namespace {

using namespace std::string_literals;
using Files = std::map<std::string, std::string>;

const std::string kFirst = speechText("0001.txt", {"Hello.", "</n>Bye"});
const std::string kSecond = speechText("0002.txt", {"One", "Two", "", "Three </n> four"});
const std::string kThird = speechText("0003.txt", {"x"});

using WalkTest = JoinerTest;

// The two-piece run: catches a wrong progress line or order, a file not joined across the
// piece boundary, and end markers left in the output.
TEST_F(WalkTest, JoinsTwoPiecesWithTheirExactProgressLines) {
  const std::size_t half = 100;
  writePieces({kFirst + kSecond.substr(0, half) + "[XNXNX]", kSecond.substr(half) + "[XSXSX]"});
  run();

  EXPECT_EQ(console_, "\nOpen file: 0000.txt"
                      "\nSearching...28"
                      "\nWriting file to...text\\0001.txt"
                      "\nSearching..." + std::to_string(kFirst.size() + 28) +
                      "\nWriting file to...text\\0002.txt"
                      "\nOpen file: 0001.txt");
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  EXPECT_TRUE(problems_.empty()) << problemText();
  EXPECT_FALSE(state_.failed);
}

// Catches a write that runs to 7 bytes before the end of the piece instead of stopping at
// the marker: an editor's line end behind it would leak marker bytes into the file.
TEST_F(WalkTest, WriteStopsAtTheEndMarkerItself) {
  writePieces({kFirst.substr(0, 70) + "[XNXNX]\r\n", kFirst.substr(70) + "[XSXSX]\r\n\r\n"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  EXPECT_FALSE(state_.failed) << problemText();
}

// Spaced-out pieces: catches a re-alignment that is decided anew per piece (the second
// piece does not begin "[:::::] Sp"), a spaced end marker that is not closed up or not cut
// behind, and a leading space of a piece that is lost.
TEST_F(WalkTest, ReAlignmentStaysOnForLaterPieces) {
  std::string spaced = spacedSpeechText("0001.txt", {"Hello", "Bye"}) +
                       spacedSpeechText("0002.txt", {"One", "Two"});
  std::size_t cut = spaced.find("[LINE: 0002] Two");
  ASSERT_NE(cut, std::string::npos);
  cut += std::string("[LINE: 0002]").size();  // the next piece begins with " Two"
  writePieces({spaced.substr(0, cut) + "[ XNXNX]\r\n",
               spaced.substr(cut) + " [ XSXSX] </N>\r\n"});
  run();

  EXPECT_EQ(console_, "\nOpen file: 0000.txt\nRe-aligning Text"
                      "\nSearching...28\nWriting file to...text\\0001.txt"
                      "\nSearching..." +
                          std::to_string(speechText("0001.txt", {"Hello", "Bye"}).size() + 28) +
                      "\nWriting file to...text\\0002.txt"
                      "\nOpen file: 0001.txt\nRe-aligning Text");
  std::string second = speechText("0002.txt", {"One", "Two"});
  second.insert(second.find("[LINE:0002]") + 11, " ");  // the kept leading space
  EXPECT_EQ(outputs(),
            (Files{{"0001.txt", speechText("0001.txt", {"Hello", "Bye"})}, {"0002.txt", second}}));
  EXPECT_FALSE(state_.failed) << problemText();
}

// A missing piece: catches a run that loops or crashes on it, that loses the file open at
// that moment, or that ends with success.
TEST_F(WalkTest, MissingPieceStopsTheRunAndKeepsTheOpenFile) {
  writePieces({kFirst + kSecond.substr(0, 90) + "[XNXNX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond.substr(0, 90)}}));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("0001.txt: cannot open"), std::string::npos) << problems_[0];
  EXPECT_TRUE(state_.failed);
}

TEST_F(WalkTest, MissingFirstPieceIsAnErrorAndWritesNothing) {
  run();
  EXPECT_EQ(console_, "");
  EXPECT_EQ(outputs(), Files{});
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("0000.txt: cannot open"), std::string::npos) << problems_[0];
  EXPECT_TRUE(state_.failed);
}

// Catches a walk that reads 0000.txt again after 9999.txt.
TEST_F(WalkTest, NoPieceFollows9999) {
  writePiece("9999.txt", kFirst + "[XNXNX]");
  writePiece("0000.txt", kSecond + "[XSXSX]");
  state_.pieceNumber = 9999;
  run();
  EXPECT_EQ(console_, "\nOpen file: 9999.txt\nSearching...28\nWriting file to...text\\0001.txt");
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("9999.txt"), std::string::npos) << problems_[0];
  EXPECT_TRUE(state_.failed);
}

// The answer was not "y": catches a run that reads pieces anyway; the folder "text" is
// made all the same.
TEST_F(WalkTest, StoppedRunReadsNoPiece) {
  writePieces({kFirst + "[XSXSX]"});
  state_.stopRun = true;
  run();
  EXPECT_EQ(console_, "");
  EXPECT_EQ(outputs(), Files{});
  EXPECT_FALSE(state_.failed);
}

// Catches an output folder made beside one that differs only in case.
TEST_F(WalkTest, ExistingFolderInAnyCaseIsUsed) {
  std::filesystem::create_directory(folder_ + "/TEXT");
  writePieces({kFirst + "[XSXSX]"});
  run();
  EXPECT_EQ(folderContents(folder_ + "/TEXT"), (Files{{"0001.txt", kFirst}}));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/text"));
}

// A piece boundary inside a file's start line puts its FILENAME line less than 28 bytes
// into the piece: catches a cut in front of the piece (a huge or negative length) and bytes
// written twice.
TEST_F(WalkTest, FileNameCloseToThePieceStartCutsAtThePendingStart) {
  writePieces({kFirst + kSecond.substr(0, 10) + "[XNXNX]", kSecond.substr(10) + "[XSXSX]"});
  run();
  EXPECT_NE(console_.find("\nOpen file: 0001.txt\nSearching...18\n"), std::string::npos)
      << console_;
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst + kSecond.substr(0, 10)},
                              {"0002.txt", kSecond.substr(10)}}));
  EXPECT_FALSE(state_.failed) << problemText();
}

// Catches a name read past the end of the piece (or into its end marker, with bytes behind
// it that would complete the name) and a FILENAME line that is used as a cut all the same.
class NamePastEndTest : public JoinerTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(NamePastEndTest, IsAnErrorAndNoCut) {
  const std::size_t marker = kFirst.size() + 28;
  const std::size_t cut = marker + GetParam();
  const std::string joined = kFirst + kSecond;
  writePieces({joined.substr(0, cut) + "[XNXNX]" + "0002.txt", joined.substr(cut) + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", joined}}));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_EQ(problems_[0].rfind("0000.txt: offset " + std::to_string(marker) + ": ", 0), 0u)
      << problems_[0];
  EXPECT_TRUE(state_.failed);
}

// Cut behind the "FI" of the marker, and one byte short of the whole name.
INSTANTIATE_TEST_SUITE_P(Cuts, NamePastEndTest, ::testing::Values(9u, 24u));

// Unsafe names: catches a file written outside "text" (or under a name cut at a NUL), a
// run that stops at the bad name, and a refused file whose bytes end up in its neighbours.
class RefusedNameTest : public JoinerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, FileIsLeftOutAndTheRunGoesOn) {
  const std::string& name = GetParam();
  ASSERT_EQ(name.size(), 8u);
  writePieces({kFirst + speechText(name, {"bad"}) + kThird + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0003.txt", kThird}}));
  EXPECT_EQ(folderContents(folder_).size(), 2u);  // 0000.txt and text, nothing else
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_EQ(problems_[0].rfind("0000.txt: offset " + std::to_string(kFirst.size() + 28) + ": ", 0),
            0u)
      << problems_[0];
  EXPECT_TRUE(state_.failed);
}

INSTANTIATE_TEST_SUITE_P(UnsafeNames, RefusedNameTest,
                         ::testing::Values("../x.txt", "x/y.txt[", "..\\x.txt",
                                           std::string("x\0y.txt[", 8)));

// Catches a short name that is padded, cut or refused instead of taking the closing
// marker's bytes, and a second file of the same name that does not replace the first.
TEST_F(WalkTest, NamesAreAlwaysTheEightBytesBehindTheLabel) {
  std::string shortName = speechText("a.txt", {"s"});
  std::string again = speechText("0001.txt", {"again"});
  writePieces({kFirst + shortName + again + "[XSXSX]"});
  run();
  EXPECT_NE(console_.find("\nWriting file to...text\\a.txt[::"), std::string::npos);
  EXPECT_EQ(outputs(), (Files{{"0001.txt", again}, {"a.txt[::", shortName}}));
  EXPECT_FALSE(state_.failed) << problemText();
}

// Bytes due before the run's first FILENAME line: catches them being dropped silently.
TEST_F(WalkTest, BytesBeforeTheFirstFileGoToTheFirstFile) {
  writePieces({"preface\r\n[XNXNX]", "more\r\n" + kFirst + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", "preface\r\nmore\r\n" + kFirst}}));
  EXPECT_FALSE(state_.failed) << problemText();
}

TEST_F(WalkTest, BytesThatNoFileTakesAreReported) {
  writePieces({"stray[XNXNX]", "bytes[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), Files{});
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_EQ(problems_[0].rfind("0000.txt: ", 0), 0u) << problems_[0];
  EXPECT_NE(problems_[0].find("10 bytes"), std::string::npos) << problems_[0];
  EXPECT_TRUE(state_.failed);
}

// Catches a piece without end marker that is taken as success or ends the run.
TEST_F(WalkTest, PieceWithoutEndMarkerLosesItsTailWithAnError) {
  writePieces({kFirst + kSecond.substr(0, 90), "tail[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", "tail"}}));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("0000.txt: no end marker"), std::string::npos) << problems_[0];
  EXPECT_TRUE(state_.failed);
}

// An output that cannot be put in place (a folder holds its name): catches a run that
// stops there, or reports success.
TEST_F(WalkTest, OutputThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  std::filesystem::create_directories(folder_ + "/text/0001.txt/inside");
  writePieces({kFirst + kSecond + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", "<folder>"}, {"0002.txt", kSecond}}));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("text/0001.txt"), std::string::npos) << problems_[0];
  EXPECT_TRUE(state_.failed);
}

}  // namespace
}  // namespace joiner::testing
