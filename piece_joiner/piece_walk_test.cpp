#include "piece_joiner/piece_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "piece_joiner/piece_format.h"
#include "tests/support/piece_joiner_fixture.h"

namespace joiner {
namespace {

using namespace testutil;

using WalkTest = JoinerTest;

// The two-piece run: catches a wrong progress line or order, a file not joined across the
// piece boundary, and end markers left in the output.
TEST_F(WalkTest, JoinsTwoPiecesWithTheirExactProgressLines) {
  const std::size_t half = 100;
  writePieces({kFirst + kSecond.substr(0, half) + "[XNXNX]", kSecond.substr(half) + "[XSXSX]"});
  run();

  EXPECT_EQ(console(),
            "\nOpen file: 0000.txt"
            "\nSearching...28"
            "\nWriting file to...text\\0001.txt"
            "\nSearching..." +
                std::to_string(kFirst.size() + 28) +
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
  writePieces({spaced.substr(0, cut) + "[ XNXNX]\r\n", spaced.substr(cut) + " [ XSXSX] </N>\r\n"});
  run();

  EXPECT_EQ(console(),
            "\nOpen file: 0000.txt\nRe-aligning Text"
            "\nSearching...28\nWriting file to...text\\0001.txt"
            "\nSearching..." +
                std::to_string(first.size() + 28) +
                "\nWriting file to...text\\0002.txt"
                "\nOpen file: 0001.txt\nRe-aligning Text");
  second.insert(second.find("[LINE:0002]") + 11, " ");  // the kept leading space
  EXPECT_EQ(outputs(), (Files{{"0001.txt", first}, {"0002.txt", second}}));
  EXPECT_FALSE(failed()) << problemText();
}

// A missing piece: catches a run that loops or crashes on it, that ends with success, or
// that puts the file it cut short in place (as if complete) or reports it without its name.
TEST_F(WalkTest, MissingPieceStopsTheRunAndLeavesTheCutShortFileOut) {
  writePieces({kFirst + kThird.substr(0, 90) + "[XNXNX]", kThird.substr(90, 40) + "[XNXNX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  ASSERT_EQ(problems().size(), 2u) << problemText();
  EXPECT_NE(problems()[0].find("0002.txt: cannot open"), std::string::npos) << problems()[0];
  EXPECT_EQ(problems()[1], outputPath("0003.txt") +
                               ": incomplete, as the run stopped at 0002.txt before the end of "
                               "this file; the file is not written");
  EXPECT_TRUE(failed());
  EXPECT_EQ(folderContents(folder_ + "/text").size(), 1u);  // no temporary file left behind
}

TEST_F(WalkTest, MissingFirstPieceIsAnErrorAndWritesNothing) {
  run();
  EXPECT_EQ(console(), "");
  EXPECT_EQ(outputs(), Files{});
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("0000.txt: cannot open"), std::string::npos) << problems()[0];
  EXPECT_TRUE(failed());
}

// Catches a walk that asks for a piece after 9999.txt (0000.txt again, or a 10001st), or
// that puts the file that 9999.txt leaves open in place.
TEST_F(WalkTest, NoPieceFollows9999) {
  std::vector<std::string> pieces(kPieceLimit, "[XNXNX]");
  pieces.back() = kFirst + "[XNXNX]";
  pieces.push_back(kSecond + "[XSXSX]");
  joinInMemory(pieces);

  std::string expected;
  for (int number = 0; number < kPieceLimit; ++number) {
    char line[32];
    std::snprintf(line, sizeof line, "\nOpen file: %04d.txt", number);
    expected += line;
  }
  EXPECT_EQ(console(), expected + "\nSearching...28\nWriting file to...text\\0001.txt");
  // 0001.txt never reached the stop marker: the run left it incomplete.
  EXPECT_EQ(memory_.files, Files{});
  ASSERT_EQ(problems().size(), 2u) << problemText();
  EXPECT_NE(problems()[0].find("9999.txt"), std::string::npos) << problems()[0];
  EXPECT_EQ(problems()[1].rfind("text/0001.txt: incomplete", 0), 0u) << problems()[1];
  EXPECT_TRUE(failed());
}

// A FILENAME line with its end marker less than 18 bytes behind its marker, where the
// walk looks for the next FILENAME line: catches a one-pass scan that looks for the end
// marker only from there on, and takes the piece as one without.
TEST_F(WalkTest, EndMarkerRightBehindAFileNameLineEndsThePiece) {
  writePieces(
      {kFirst + "[:::::]Speech START[:::::]\r\n[:::::]FILENAME:\r[XNXNX]", kSecond + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  EXPECT_EQ(problems(), std::vector<std::string>{
                            "0000.txt: offset " + std::to_string(kFirst.size() + 28) +
                            ": the FILENAME line names \"\", which is not a plain file name; "
                            "that file is left out"});
}

// An output that cannot take its bytes (a full disk): catches a run that goes on giving
// that file bytes, commits it cut short, says nothing, or stops there.
TEST_F(WalkTest, FailedWriteLeavesOnlyThatFileOut) {
  memory_.failingName = "0002.txt";
  joinInMemory(
      {kFirst + kSecond.substr(0, 100) + "[XNXNX]", kSecond.substr(100) + kThird + "[XSXSX]"});
  EXPECT_EQ(memory_.files, (Files{{"0001.txt", kFirst}, {"0003.txt", kThird}}));
  EXPECT_EQ(problems(), std::vector<std::string>{
                            "text/0002.txt: cannot write: no space left; that file is left out"});
}

// The answer was not "y": catches a run that reads pieces anyway; the folder "text" is
// made all the same.
TEST_F(WalkTest, StoppedRunReadsNoPiece) {
  writePieces({kFirst + "[XSXSX]"});
  run(/*join=*/false);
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
  // Listed, not probed: where names ignore case, "text" exists as "TEXT".
  EXPECT_EQ(testutil::listFolder(folder_), (std::vector<std::string>{"0000.txt", "TEXT"}));
}

// Pieces saved under names in other case (editors and copies on Windows do that): catches
// a walk that looks for the exact name only and stops at 0000.TXT.
TEST_F(WalkTest, PiecesAreFoundWhateverTheCaseOfTheirNames) {
  writePiece("0000.TXT", kFirst + kSecond.substr(0, 100) + "[XNXNX]");
  writePiece("0001.Txt", kSecond.substr(100) + "[XSXSX]");
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  EXPECT_TRUE(problems().empty()) << problemText();
}

// A piece boundary inside a file's start line, or between it and its FILENAME line, or
// inside the FILENAME marker: catches a start line split between two files (the one in
// front gets its first bytes, the one behind lacks them), a cut in front of the piece (a
// huge or negative length), and bytes written twice.
TEST_F(WalkTest, StartLineCutByThePieceEndStaysWithItsFile) {
  const std::string joined = kFirst + kSecond;
  for (std::size_t cut = kFirst.size() + 1; cut < kFirst.size() + kStartDistance + 9; ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    PiecesInMemory pieces({joined.substr(0, cut) + "[XNXNX]", joined.substr(cut) + "[XSXSX]"});
    OutputsInMemory outputs;
    platform::ReportLog reporter(platform::ReportLog::Events::kKept);
    joinPieces(pieces, outputs, reporter);
    EXPECT_EQ(outputs.files, (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
    EXPECT_TRUE(reporter.problems().empty()) << reporter.problems()[0].message;
    // The FILENAME marker's offset in the second piece; 0 where it began in the first.
    const std::size_t offset = kFirst.size() + kStartDistance - std::min(cut, kFirst.size() + 28);
    EXPECT_NE(platform::transcriptOf(reporter, txtmerge::kTranscript)
                  .find("\nOpen file: 0001.txt\nSearching..." + std::to_string(offset) + "\n"),
              std::string::npos);
  }
}

// Bytes due before the run's first FILENAME line: catches them being dropped silently, or
// kept without a word about the file they went into.
TEST_F(WalkTest, BytesBeforeTheFirstFileGoToTheFirstFile) {
  writePieces({"preface\r\n[XNXNX]", "more\r\n" + kFirst + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", "preface\r\nmore\r\n" + kFirst}}));
  EXPECT_FALSE(failed()) << problemText();
  EXPECT_EQ(reporter_.messages(platform::Severity::kWarning),
            std::vector<std::string>{outputPath("0001.txt") +
                                     ": the 15 bytes in front of the first speech text in the "
                                     "pieces (from the start of 0000.txt on) are kept at the "
                                     "start of this file; take them out unless they belong "
                                     "there"});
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

// A tool escaped the end marker ("\\[XNXNX\\]"): catches a piece without end marker taken as
// success or ending the run, and the file that lost its bytes in that piece put in place
// cut short, or left out without its name.
TEST_F(WalkTest, PieceWithoutEndMarkerLeavesItsUnfinishedFileOut) {
  writePieces({kFirst + kSecond.substr(0, 90) + "\\[XNXNX\\]", "tail[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  ASSERT_EQ(problems().size(), 2u) << problemText();
  EXPECT_NE(problems()[0].find("0000.txt: no end marker"), std::string::npos) << problems()[0];
  EXPECT_EQ(problems()[1], outputPath("0002.txt") +
                               ": incomplete, as 0000.txt has no end marker and its part of "
                               "this file is lost; the file is not written");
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
  EXPECT_EQ(problems()[0].rfind(outputPath("0001.txt") + ": ", 0), 0u) << problems()[0];
  EXPECT_TRUE(failed());
}

// `text` with its FILENAME label typed wrong ("FLENAME"), as the walk cannot take it.
std::string withLabelTypo(std::string text) {
  text.replace(text.find("FILENAME"), 8, "FLENAME");
  return text;
}

// A start line that no FILENAME line follows (a label typed wrong): catches the whole file
// vanishing into the file in front of it, a message that does not name the piece and line,
// the file in front left out too, and bytes held for the first file given to a later one.
TEST_F(WalkTest, StartLineWithoutFileNameLineIsAnError) {
  const std::string nameless =
      "), so the speech text that begins here has no name; it is not written";
  const std::string rewrite =
      "; write its FILENAME line as \"[:::::]FILENAME: <name>[:::::]\" and run again";
  const std::string typoLine = "the next line reads \"[:::::]FLENAME: 0002.txt[:::::]\"";
  struct Case {
    const char* slip;
    std::vector<std::string> pieces;
    Files files;
    std::string error;
  };
  const Case cases[] = {
      {"in the middle",
       {kFirst + withLabelTypo(kSecond) + kThird + "[XSXSX]"},
       {{"0001.txt", kFirst}, {"0003.txt", kThird}},
       "0000.txt: line 7: a \"Speech START\" line without a FILENAME line behind it (" + typoLine +
           nameless + rewrite},
      {"in the first file, behind stray bytes",
       {"stray\r\n" + withLabelTypo(kFirst) + kSecond + "[XSXSX]"},
       {{"0002.txt", kSecond}},
       "0000.txt: line 2: a \"Speech START\" line without a FILENAME line behind it (the next "
       "line reads \"[:::::]FLENAME: 0001.txt[:::::]\"" +
           nameless + ", nor are the 7 bytes in front of it (from the start of 0000.txt on)" +
           rewrite},
      {"at the end of a piece",
       {kFirst + kSecond.substr(0, kStartDistance) + "[XNXNX]",
        withLabelTypo(kSecond).substr(kStartDistance) + kThird + "[XSXSX]"},
       {{"0001.txt", kFirst}, {"0003.txt", kThird}},
       "0000.txt: line 7: a \"Speech START\" line without a FILENAME line behind it (" + typoLine +
           nameless + rewrite},
      {"without a line end",
       {kFirst + "[:::::]Speech START[:::::]" + std::string(60, 'x') + kThird + "[XSXSX]"},
       {{"0001.txt", kFirst}, {"0003.txt", kThird}},
       "0000.txt: line 7: a \"Speech START\" line without a FILENAME line behind it (it runs on "
       "without a line end" +
           nameless + rewrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slip);
    PiecesInMemory pieces(c.pieces);
    OutputsInMemory outputs;
    platform::ReportLog reporter;
    joinPieces(pieces, outputs, reporter);
    EXPECT_EQ(outputs.files, c.files);
    std::vector<std::string> problems;
    for (const auto& problem : reporter.problems()) problems.push_back(problem.message);
    EXPECT_EQ(problems, std::vector<std::string>{c.error});
  }
}

// Pieces left behind the one whose stop marker ends the run (a longer set cut before, or a
// marker put in the wrong piece): catches them passed over without a word, or the run
// failing for them.
TEST_F(WalkTest, PiecesBehindTheStopMarkerAreNamed) {
  writePieces({kFirst + "[XSXSX]", kSecond + "[XNXNX]", kThird + "[XSXSX]"});
  writePiece("0005.TXT", "old");
  writePiece("notes.txt", "mine");
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  EXPECT_FALSE(failed());
  EXPECT_EQ(problems(), std::vector<std::string>{
                            "0001.txt to 0002.txt, 0005.TXT: numbered pieces behind 0000.txt, "
                            "whose stop marker \"[XSXSX]\" ended the run; they were not joined; if "
                            "they belong to these pieces, change that marker to \"[XNXNX]\" and "
                            "run again, else move them away"});

  platform::ReportLog one;
  PiecesInMemory pieces({kFirst + "[XSXSX]", kSecond + "[XSXSX]"});
  OutputsInMemory memory;
  joinPieces(pieces, memory, one);
  EXPECT_EQ(one.messages(platform::Severity::kWarning),
            std::vector<std::string>{"0001.txt: a numbered piece behind 0000.txt, whose stop "
                                     "marker \"[XSXSX]\" ended the run; it was not joined; if it "
                                     "belongs to these pieces, change that marker to \"[XNXNX]\" "
                                     "and run again, else move it away"});
}

}  // namespace
}  // namespace joiner
