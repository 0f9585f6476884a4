// Pieces that an editor saved again: other line ends, byte order marks, UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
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

// The same pieces cut on each side of every line end behind the first start line, also
// between a start line and its FILENAME line: a piece that ends right after a lone CR or LF,
// or begins with one. Catches a line end lost or doubled at the cut, and a start line given
// to the file in front of it.
TEST_P(LineEndTest, CutsBesideEveryLineEndGiveTheFilesBack) {
  for (std::size_t cut = kStartDistance + 1; cut < kJoined.size(); ++cut) {
    const bool besideLineEnd = kJoined[cut - 1] == '\r' || kJoined[cut - 1] == '\n' ||
                               kJoined[cut] == '\r' || kJoined[cut] == '\n';
    if (!besideLineEnd) continue;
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

// One piece of a set saved again by another editor than the rest (one piece fixed in a
// Windows editor, or one re-saved with LF in the middle of a CR LF set), the set cut on each
// side of every line end: catches the first piece deciding the line ends of every other
// (LF bytes left in the files, or CR LF pairs doubled), a line end lost or doubled where the
// kinds meet, and a piece read otherwise than the one before without a note naming it.
TEST(MixedLineEndsTest, EachPieceIsReadByItsOwnLineEnds) {
  using Save = std::string (*)(std::string_view);
  const Save asItIs = [](std::string_view piece) { return std::string(piece); };
  const Save lf = [](std::string_view piece) { return withLineEnds(piece, "\n"); };
  const Save cr = [](std::string_view piece) { return withLineEnds(piece, "\r"); };
  const struct {
    const char* what;
    Save outer, middle;
  } sets[] = {{"CR LF set, middle piece LF", asItIs, lf},
              {"CR LF set, middle piece CR", asItIs, cr},
              {"CR LF set, middle piece CR LF pairs to LF", asItIs, withPairsAsLf},
              {"LF set, middle piece CR LF", lf, asItIs}};
  const std::string joined = kFirst + kSecond + kThird;
  std::vector<std::size_t> cuts;
  for (std::size_t cut = kStartDistance + 1; cut < joined.size(); ++cut)
    if (joined[cut - 1] == '\r' || joined[cut - 1] == '\n') cuts.push_back(cut);
  for (const auto& set : sets) {
    for (std::size_t first : cuts) {
      for (std::size_t second : cuts) {
        if (second < first + 20) continue;
        SCOPED_TRACE(std::string(set.what) + ", cut at " + std::to_string(first) + " and " +
                     std::to_string(second));
        const std::string middle = joined.substr(first, second - first);
        PiecesInMemory pieces({set.outer(joined.substr(0, first) + "[XNXNX]"),
                               set.middle(middle + "[XNXNX]"),
                               set.outer(joined.substr(second) + "[XSXSX]")});
        OutputsInMemory outputs;
        platform::ReportLog reporter;
        joinPieces(pieces, outputs, reporter);
        ASSERT_EQ(outputs.files,
                  (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}, {"0003.txt", kThird}}));
        ASSERT_EQ(reporter.count(platform::Severity::kNote),
                  static_cast<int>(reporter.problems().size()));
        // A piece that holds a line end of its own tells how it was saved.
        if (middle.find("\r\n", 1) < middle.size() - 2) {
          const std::vector<std::string> notes = reporter.messages(platform::Severity::kNote);
          EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::string& note) {
            return note.starts_with("0001.txt: ");
          }));
        }
      }
    }
  }
}

// The notes of a CR LF set with one piece saved again with LF in the middle: catches a
// piece's reading not named, or named for the whole run.
TEST_F(SavedPiecesTest, PieceSavedAgainInTheMiddleGetsNotes) {
  writePieces({kFirst + "[XNXNX]", withLineEnds(kSecond + "[XNXNX]", "\n"), kThird + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0002.txt", kSecond}, {"0003.txt", kThird}}));
  EXPECT_EQ(problems(),
            (std::vector<std::string>{
                "0001.txt: unlike the piece in front of it, this piece was saved again with LF "
                "line ends instead of CR LF; every line end in it, and in the pieces behind it "
                "saved alike, is read as CR LF",
                "0002.txt: unlike the piece in front of it, this piece has CR LF line ends; they "
                "are read as they stand, in it and in the pieces behind it saved alike"}));
}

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
                outputPath("0001.txt") +
                    ": incomplete, as the run stopped at 0001.txt before the end of this file; "
                    "the file is not written"}));
}

INSTANTIATE_TEST_SUITE_P(Marks, Utf16Test,
                         ::testing::Values(Utf16Case{"FF FE", "\xFF\xFE", false},
                                           Utf16Case{"FE FF", "\xFE\xFF", true},
                                           Utf16Case{"no mark", "", false}));

}  // namespace
}  // namespace joiner
