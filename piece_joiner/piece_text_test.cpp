// Pieces that an editor saved again: other line ends, byte order marks, UTF-16.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "piece_joiner/piece_format.h"
#include "tests/support/piece_joiner_fixture.h"

namespace joiner {
namespace {

using namespace testutil;

const std::string kJoined = kFirst + kSecond;

struct LineEndCase {
  const char* editor;
  std::string (*save)(std::string_view piece);
  const char* kind;  // as the note names the line ends
};

void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.editor; }

class LineEndTest : public JoinerTest, public ::testing::WithParamInterface<LineEndCase> {};

// Pieces saved again with other line ends and cut inside a CR LF: catches files that come
// back with those line ends (or cut in the wrong place, as the start line is shorter), the
// two halves of the split CR LF read as two line ends, and a conversion without a note.
TEST_P(LineEndTest, FilesComeBackWithCrLf) {
  const std::size_t cut = kJoined.find("\r\n[LINE:0003]") + 1;
  writePieces({GetParam().save(kJoined.substr(0, cut) + "[XNXNX]\r\n"),
               GetParam().save(kJoined.substr(cut) + "[XSXSX]")});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  EXPECT_EQ(problems(), std::vector<std::string>{"0000.txt: the pieces were saved again with " +
                                                 std::string(GetParam().kind) +
                                                 " line ends instead of CR LF; every line end in "
                                                 "them is read as CR LF"});
  EXPECT_EQ(reporter_.count(platform::Severity::kNote), 1);
}

// The same pieces cut on each side of every line end behind the start lines (a cut between
// a start line and its FILENAME line gives the start line to the file before): a piece that
// ends right after a lone CR or LF, or begins with one. Catches a line end lost or doubled
// at the cut.
TEST_P(LineEndTest, CutsBesideEveryLineEndGiveTheFilesBack) {
  const std::size_t secondStart = kFirst.size();
  for (std::size_t cut = kStartDistance + 1; cut < kJoined.size(); ++cut) {
    const bool besideLineEnd = kJoined[cut - 1] == '\r' || kJoined[cut - 1] == '\n' ||
                               kJoined[cut] == '\r' || kJoined[cut] == '\n';
    if (!besideLineEnd || (cut > secondStart && cut <= secondStart + kStartDistance)) continue;
    SCOPED_TRACE("cut at " + std::to_string(cut));
    PiecesInMemory pieces({GetParam().save(kJoined.substr(0, cut) + "[XNXNX]\r\n"),
                           GetParam().save(kJoined.substr(cut) + "[XSXSX]")});
    OutputsInMemory outputs;
    platform::ReportLog reporter;
    joinPieces(pieces, outputs, reporter);
    EXPECT_EQ(outputs.files, (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
    EXPECT_EQ(reporter.problems().size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, LineEndTest,
    ::testing::Values(
        LineEndCase{"LF", [](std::string_view piece) { return withLineEnds(piece, "\n"); }, "LF"},
        LineEndCase{"CR", [](std::string_view piece) { return withLineEnds(piece, "\r"); }, "CR"},
        LineEndCase{"CR LF pairs to LF", withPairsAsLf, "LF"}));

using SavedPiecesTest = JoinerTest;

// An editor's "UTF-8 with BOM" on every piece, one cut inside a word: catches the mark
// landing in the dialogue ("Thr\xEF\xBB\xBFee") or in front of a file, and no note.
TEST_F(SavedPiecesTest, Utf8ByteOrderMarksAreLeftOutWithANote) {
  const std::size_t cut = kJoined.find("Three") + 3;
  writePieces({std::string(kUtf8Bom) + kJoined.substr(0, cut) + "[XNXNX]",
               std::string(kUtf8Bom) + kJoined.substr(cut) + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}}));
  const std::string note =
      ": begins with a UTF-8 byte order mark (EF BB BF) that an editor put there; it is left out";
  EXPECT_EQ(problems(), (std::vector<std::string>{"0000.txt" + note, "0001.txt" + note}));
  EXPECT_EQ(reporter_.count(platform::Severity::kNote), 2);
}

// A spaced-out first piece behind a byte order mark: catches the mark hiding the spaced-out
// start from re-alignment.
TEST_F(SavedPiecesTest, ByteOrderMarkDoesNotHideASpacedOutStart) {
  const std::string spaced = numberedSpeechText("0001.txt", {"Hello"}, true);
  writePieces({std::string(kUtf8Bom) + spaced + "[ XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", joinerRealigned(spaced)}}));
  EXPECT_FALSE(failed()) << problemText();
}

struct Utf16Case {
  const char* what;
  std::string mark;
  bool bigEndian;
};

void PrintTo(const Utf16Case& c, std::ostream* out) { *out << c.what; }

class Utf16Test : public JoinerTest, public ::testing::WithParamInterface<Utf16Case> {};

// A piece saved as UTF-16 ("Unicode" in Notepad), with either mark or none: catches it
// joined as bytes (zeros all through the file) or the run going on past it, the file it
// was part of put in place cut short, and a message that does not say what to do.
TEST_P(Utf16Test, PieceIsRefusedAndTheRunStops) {
  std::string utf16 = GetParam().mark;
  for (char c : kJoined.substr(100) + "[XNXNX]") {
    utf16 += GetParam().bigEndian ? '\0' : c;
    utf16 += GetParam().bigEndian ? c : '\0';
  }
  writePieces({kJoined.substr(0, 100) + "[XNXNX]", utf16, kThird + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), Files{});
  EXPECT_EQ(console(),
            "\nOpen file: 0000.txt\nSearching...28\nWriting file to...text\\0001.txt"
            "\nOpen file: 0001.txt");
  EXPECT_EQ(problems(),
            (std::vector<std::string>{
                "0001.txt: saved as UTF-16 text, which is not the game's own bytes; save it again "
                "in them (as ANSI, not Unicode) and run again; the run stops here",
                folder_ + "/text/0001.txt: incomplete, as the run stopped at 0001.txt before the "
                          "end of this file; the file is not written"}));
}

INSTANTIATE_TEST_SUITE_P(Marks, Utf16Test,
                         ::testing::Values(Utf16Case{"FF FE", "\xFF\xFE", false},
                                           Utf16Case{"FE FF", "\xFE\xFF", true},
                                           Utf16Case{"no mark", "", false}));

}  // namespace
}  // namespace joiner
