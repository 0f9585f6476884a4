#include "piece_joiner/piece_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "piece_joiner/joiner_fixture.h"

namespace joiner::testing {
namespace {

const std::string kFirst = numberedSpeechText("0001.txt", {"Hello.", "</n>Bye"});
const std::string kSecond = numberedSpeechText("0002.txt", {"One", "Two", "", "Three </n> four"});
const std::string kThird = numberedSpeechText("0003.txt", {"x"});

using WalkTest = JoinerTest;

// The two-piece run: catches a wrong progress line or order, a file not joined across the
// piece boundary, and end markers left in the output.
TEST_F(WalkTest, JoinsTwoPiecesWithTheirExactProgressLines) {
  const std::size_t half = 100;
  writePieces({kFirst + kSecond.substr(0, half) + "[XNXNX]", kSecond.substr(half) + "[XSXSX]"});
  run();

  EXPECT_EQ(console(), "\nOpen file: 0000.txt"
                       "\nSearching...28"
                       "\nWriting file to...text\\0001.txt"
                       "\nSearching..." + std::to_string(kFirst.size() + 28) +
                       "\nWriting file to...text\\0002.txt"
                       "\nOpen file: 0001.txt");
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  EXPECT_TRUE(problems().empty()) << problemText();
  EXPECT_FALSE(failed());
}

// Catches a write that runs to 7 bytes before the end of the piece instead of stopping at
// the marker: an editor's line end behind it would leak marker bytes into the file.
TEST_F(WalkTest, WriteStopsAtTheEndMarkerItself) {
  writePieces({kFirst.substr(0, 70) + "[XNXNX]\r\n", kFirst.substr(70) + "[XSXSX]\r\n\r\n"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  EXPECT_FALSE(failed()) << problemText();
}

// Spaced-out pieces: catches a re-alignment that is decided anew per piece (the second
// piece does not begin "[:::::] Sp"), a spaced end marker that is not closed up or not cut
// behind, and a leading space of a piece that is lost.
TEST_F(WalkTest, ReAlignmentStaysOnForLaterPieces) {
  const std::string first = numberedSpeechText("0001.txt", {"Hello", "Bye"});
  std::string second = numberedSpeechText("0002.txt", {"One", "Two"});
  std::string spaced = numberedSpeechText("0001.txt", {"Hello", "Bye"}, true) +
                       numberedSpeechText("0002.txt", {"One", "Two"}, true);
  std::size_t cut = spaced.find("[LINE: 0002] Two");
  ASSERT_NE(cut, std::string::npos);
  cut += std::string("[LINE: 0002]").size();  // the next piece begins with " Two"
  writePieces({spaced.substr(0, cut) + "[ XNXNX]\r\n",
               spaced.substr(cut) + " [ XSXSX] </N>\r\n"});
  run();

  EXPECT_EQ(console(), "\nOpen file: 0000.txt\nRe-aligning Text"
                       "\nSearching...28\nWriting file to...text\\0001.txt"
                       "\nSearching..." + std::to_string(first.size() + 28) +
                       "\nWriting file to...text\\0002.txt"
                       "\nOpen file: 0001.txt\nRe-aligning Text");
  second.insert(second.find("[LINE:0002]") + 11, " ");  // the kept leading space
  EXPECT_EQ(outputs(), (Files{{"0001.txt", first}, {"0002.txt", second}}));
  EXPECT_FALSE(failed()) << problemText();
}

// A missing piece: catches a run that loops or crashes on it, that loses the file open at
// that moment, or that ends with success.
TEST_F(WalkTest, MissingPieceStopsTheRunAndKeepsTheOpenFile) {
  writePieces({kFirst + kSecond.substr(0, 90) + "[XNXNX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond.substr(0, 90)}}));
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("0001.txt: cannot open"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

TEST_F(WalkTest, MissingFirstPieceIsAnErrorAndWritesNothing) {
  run();
  EXPECT_EQ(console(), "");
  EXPECT_EQ(outputs(), Files{});
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("0000.txt: cannot open"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

// Catches a walk that reads 0000.txt again after 9999.txt.
TEST_F(WalkTest, NoPieceFollows9999) {
  writePiece("9999.txt", kFirst + "[XNXNX]");
  writePiece("0000.txt", kSecond + "[XSXSX]");
  state_.pieceNumber = 9999;
  run();
  EXPECT_EQ(console(), "\nOpen file: 9999.txt\nSearching...28\nWriting file to...text\\0001.txt");
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("9999.txt"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

// The answer was not "y": catches a run that reads pieces anyway; the folder "text" is
// made all the same.
TEST_F(WalkTest, StoppedRunReadsNoPiece) {
  writePieces({kFirst + "[XSXSX]"});
  state_.stopRun = true;
  run();
  EXPECT_EQ(console(), "");
  EXPECT_EQ(outputs(), Files{});
  EXPECT_FALSE(failed());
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
  EXPECT_NE(console().find("\nOpen file: 0001.txt\nSearching...18\n"), std::string::npos)
      << console();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst + kSecond.substr(0, 10)},
                              {"0002.txt", kSecond.substr(10)}}));
  EXPECT_FALSE(failed()) << problemText();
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
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_EQ(problems()[0].rfind("0000.txt: offset " + std::to_string(marker) + ": ", 0), 0u)
      << problems()[0];
  EXPECT_TRUE(failed());
}

// Cut behind the "FI" of the marker, and one byte short of the whole name.
INSTANTIATE_TEST_SUITE_P(Cuts, NamePastEndTest, ::testing::Values(9u, 24u));

// Unsafe names: catches a file written outside "text" (or under a name cut at a NUL), a
// run that stops at the bad name, and a refused file whose bytes end up in its neighbours.
class RefusedNameTest : public JoinerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, FileIsLeftOutAndTheRunGoesOn) {
  const std::string& name = GetParam();
  ASSERT_EQ(name.size(), 8u);
  writePieces({kFirst + numberedSpeechText(name, {"bad"}) + kThird + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0003.txt", kThird}}));
  EXPECT_EQ(folderContents(folder_).size(), 2u);  // 0000.txt and text, nothing else
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_EQ(problems()[0].rfind("0000.txt: offset " + std::to_string(kFirst.size() + 28) + ": ", 0),
            0u)
      << problems()[0];
  EXPECT_TRUE(failed());
}

INSTANTIATE_TEST_SUITE_P(UnsafeNames, RefusedNameTest,
                         ::testing::Values("../x.txt", "x/y.txt[", "..\\x.txt",
                                           std::string("x\0y.txt[", 8)));

// Catches a short name that is padded, cut or refused instead of taking the closing
// marker's bytes, and a second file of the same name that does not replace the first.
TEST_F(WalkTest, NamesAreAlwaysTheEightBytesBehindTheLabel) {
  std::string shortName = numberedSpeechText("a.txt", {"s"});
  std::string again = numberedSpeechText("0001.txt", {"again"});
  writePieces({kFirst + shortName + again + "[XSXSX]"});
  run();
  EXPECT_NE(console().find("\nWriting file to...text\\a.txt[::"), std::string::npos);
  EXPECT_EQ(outputs(), (Files{{"0001.txt", again}, {"a.txt[::", shortName}}));
  EXPECT_FALSE(failed()) << problemText();
}

// Bytes due before the run's first FILENAME line: catches them being dropped silently.
TEST_F(WalkTest, BytesBeforeTheFirstFileGoToTheFirstFile) {
  writePieces({"preface\r\n[XNXNX]", "more\r\n" + kFirst + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", "preface\r\nmore\r\n" + kFirst}}));
  EXPECT_FALSE(failed()) << problemText();
}

TEST_F(WalkTest, BytesThatNoFileTakesAreReported) {
  writePieces({"stray[XNXNX]", "bytes[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), Files{});
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_EQ(problems()[0].rfind("0000.txt: ", 0), 0u) << problems()[0];
  EXPECT_NE(problems()[0].find("10 bytes"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

// Catches a piece without end marker that is taken as success or ends the run.
TEST_F(WalkTest, PieceWithoutEndMarkerLosesItsTailWithAnError) {
  writePieces({kFirst + kSecond.substr(0, 90), "tail[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", "tail"}}));
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("0000.txt: no end marker"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

// An output that cannot be put in place (a folder holds its name): catches a run that
// stops there, or reports success.
TEST_F(WalkTest, OutputThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  std::filesystem::create_directories(folder_ + "/text/0001.txt/inside");
  writePieces({kFirst + kSecond + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", "<folder>"}, {"0002.txt", kSecond}}));
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("text/0001.txt"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

}  // namespace
}  // namespace joiner::testing
