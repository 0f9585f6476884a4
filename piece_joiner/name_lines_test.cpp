// Output names from FILENAME lines: how far a name runs, full paths, names the joiner
// refuses, and names that a piece's end cuts off.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/names.h"
#include "tests/support/piece_joiner_fixture.h"

namespace joiner {
namespace {

using namespace testutil;

using namespace std::string_literals;

using NameLineTest = JoinerTest;

struct NameCase {
  std::string name;  // as the FILENAME line holds it
  bool spaced;       // the piece is spaced out, and so re-aligned
  bool closingMarker;
  std::string file;  // the output file's name
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << platform::printableName(c.name) << (c.spaced ? " spaced out" : "")
       << (c.closingMarker ? "" : " without closing marker");
}

class NameRunTest : public JoinerTest, public ::testing::WithParamInterface<NameCase> {};

// Catches names taken as the eight bytes behind the label (ab.txt became "ab.txt[:",
// intro01.txt became "intro01."), a name that starts a byte late where re-alignment took
// out the space behind "FILENAME:", a line without its closing marker that runs into the
// next line, and a full path (as "SPC to TXT" on one file writes it) refused instead of
// giving its file name, or written outside "text".
TEST_P(NameRunTest, NameRunsToTheClosingMarkerAndAPathGivesItsFileName) {
  const NameCase& c = GetParam();
  std::string text = numberedSpeechText(c.name, {"s"}, c.spaced);
  if (!c.closingMarker) text.erase(text.find("[:::::]\r\n[:::::]HEADER"), 7);
  writePieces({text + kFirst + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(),
            (Files{{"0001.txt", kFirst}, {c.file, c.spaced ? joinerRealigned(text) : text}}));
  EXPECT_NE(console().find("\nWriting file to...text\\" + c.file + "\n"), std::string::npos)
      << console();
  EXPECT_TRUE(problems().empty()) << problemText();
  EXPECT_EQ(folderContents(folder_).size(), 2u);  // 0000.txt and text, nothing else
}

INSTANTIATE_TEST_SUITE_P(Names, NameRunTest,
                         ::testing::Values(NameCase{"0004.txt", false, true, "0004.txt"},
                                           NameCase{"ab.txt", false, true, "ab.txt"},
                                           NameCase{"intro01.txt", false, true, "intro01.txt"},
                                           NameCase{"a[b].txt", false, true, "a[b].txt"},
                                           NameCase{"ab.txt", true, true, "ab.txt"},
                                           NameCase{"0004.txt", true, true, "0004.txt"},
                                           NameCase{"ab.txt", false, false, "ab.txt"},
                                           NameCase{"C:\\work\\0004.txt", false, true, "0004.txt"},
                                           NameCase{"/home/x/0004.txt", false, true, "0004.txt"},
                                           NameCase{"../0004.txt", false, true, "0004.txt"},
                                           NameCase{"..\\..\\ab.txt", false, true, "ab.txt"},
                                           NameCase{"C:\\work\\intro01.txt", true, true,
                                                    "intro01.txt"}));

// A FILENAME line typed wrong names a file of the run a second time, in the same or another
// case (one file on Windows): catches the second file replacing the first in the same run,
// or a message that does not say where both FILENAME lines stand.
TEST_F(NameLineTest, SecondFileOfTheSameNameIsAnErrorAndTheFirstIsKept) {
  for (const char* again : {"0001.txt", "0001.TXT"}) {
    SCOPED_TRACE(again);
    std::filesystem::remove_all(dir_.path() / "text");
    reporter_ = platform::ReportLog(platform::ReportLog::Events::kKept);
    writePieces({kFirst + kSecond.substr(0, 100) + "[XNXNX]",
                 kSecond.substr(100) + numberedSpeechText(again, {"again"}) + kThird + "[XSXSX]"});
    run();
    EXPECT_EQ(outputs(),
              (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}, {"0003.txt", kThird}}));
    EXPECT_EQ(problems(), std::vector<std::string>{
                              outputPath(again) +
                              ": a second FILENAME line names this file (0001.txt, line 7; the "
                              "first: 0000.txt, line 2); the first file is kept and this one is "
                              "not written; correct the FILENAME line of the one that is misnamed "
                              "and run again"});
    EXPECT_NE(console().find("\nWriting file to...text\\" + std::string(again)), std::string::npos);
  }
}

// Catches a name read past the end of the piece (or into its end marker, with bytes behind
// it that would complete the name), a FILENAME line that is used as a cut all the same, its
// "Searching..." line left out although the marker lies inside the piece, and the two files
// that then run together written as one.
class NamePastEndTest : public JoinerTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(NamePastEndTest, IsAnErrorAndNoCut) {
  const std::size_t marker = kFirst.size() + 28;
  const std::size_t cut = marker + GetParam();
  const std::string joined = kFirst + kSecond;
  writePieces({joined.substr(0, cut) + "[XNXNX]" + "0002.txt", joined.substr(cut) + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), Files{});
  EXPECT_NE(console().find("\nSearching..." + std::to_string(marker) + "\nOpen file: 0001.txt"),
            std::string::npos)
      << console();
  ASSERT_EQ(problems().size(), 2u);
  EXPECT_EQ(problems()[0].rfind("0000.txt: offset " + std::to_string(marker) + ": ", 0), 0u)
      << problems()[0];
  EXPECT_EQ(problems()[1].rfind(outputPath("0001.txt") +
                                    ": not written, as it is not a whole speech text (0000.txt, "
                                    "line 7): text stands behind the",
                                0),
            0u)
      << problems()[1];
  EXPECT_TRUE(failed());
}

// Cut behind the "FI" of the marker, and one byte short of the whole name.
INSTANTIATE_TEST_SUITE_P(Cuts, NamePastEndTest, ::testing::Values(9u, 24u));

// A piece cut right behind an eight-byte name, or inside its closing marker, as pieces
// could be cut before: catches such a name lost, or taken without a word.
class NameCutOffTest : public JoinerTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(NameCutOffTest, EightBytesAreTakenWithAWarning) {
  const std::size_t marker = kFirst.size() + 28;
  const std::string joined = kFirst + kSecond;
  const std::size_t cut = marker + GetParam();
  writePieces({joined.substr(0, cut) + "[XNXNX]", joined.substr(cut) + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  EXPECT_FALSE(failed()) << problemText();
  EXPECT_EQ(problems(), std::vector<std::string>{
                            "0000.txt: offset " + std::to_string(marker) +
                            ": the name in this FILENAME line reaches the end of the piece; its "
                            "first 8 bytes \"0002.txt\" are taken as the name"});
}

INSTANTIATE_TEST_SUITE_P(Cuts, NameCutOffTest, ::testing::Values(25u, 28u));

// Names that stay refused once their last part is taken: catches a file written outside
// "text" (or under a name cut at a NUL, or under an empty name), a run that stops at the
// bad name, and a refused file whose bytes end up in its neighbours.
class RefusedNameTest : public JoinerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, FileIsLeftOutAndTheRunGoesOn) {
  writePieces({kFirst + numberedSpeechText(GetParam(), {"bad"}) + kThird + "[XSXSX]"});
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
                         ::testing::Values("x\0y.txt"s, "C:\\work\\", "dir/..", "..", ""));

// Counts what the run gives it: files committed, and problems by severity.
class CountingSink : public OutputSink {
 public:
  std::string pathOf(std::string_view name) const override { return std::string(name); }
  bool open(std::string_view, std::string&) override { return true; }
  bool append(std::string_view, std::string&) override { return true; }
  bool commit(std::string&) override { return ++committed, true; }
  void discard() override {}
  std::size_t committed = 0;
};
class CountingReporter : public platform::Reporter {
 protected:
  void onProblem(platform::Severity, std::string_view) override {}
};

// Pieces of 400,000 hand-made FILENAME lines without closing marker, whose names therefore
// run on to the piece's end marker (each is taken as its first eight bytes) or to one line
// end far behind them (each but the last is refused: longer than a file name can be). No
// file has a start line: none is written. Walking the rest of the piece for each line takes
// hours; the walk is linear in the piece's size and takes a moment. Catches a name scan, name
// check or file check whose time grows with the square of a piece's size (the run would not
// end).
TEST(NameScanTest, NamesRunningFarAreFoundInOnePass) {
  constexpr std::size_t kLines = 400'000;
  struct Case {
    const char* what;
    std::string piece;
    std::size_t files;  // written
    int warnings, errors;
  };
  std::string farLineEnd = unclosedNamesPiece(kLines);
  farLineEnd.insert(farLineEnd.size() - speech::kStopMarker.size(), "\r\n");
  const Case cases[] = {
      {"to the end marker", unclosedNamesPiece(kLines), 0, static_cast<int>(kLines),
       static_cast<int>(kLines)},
      {"to a far line end", farLineEnd, 0, 0, static_cast<int>(kLines)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PiecesInMemory pieces({c.piece});
    CountingSink outputs;
    CountingReporter reporter;
    joinPieces(pieces, outputs, reporter);
    EXPECT_EQ(outputs.committed, c.files);
    EXPECT_EQ(reporter.count(platform::Severity::kWarning), c.warnings);
    EXPECT_EQ(reporter.count(platform::Severity::kError), c.errors);
  }
}

}  // namespace
}  // namespace joiner
