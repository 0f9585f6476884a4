// The shape every joined file is checked for before it is written, on whole files.
#include "piece_joiner/joined_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech_core/text_lines.h"
#include "tests/support/piece_joiner_fixture.h"

namespace joiner {
namespace {

using namespace testutil;

// The line (from 1) that holds offset `at` of `file`.
std::size_t lineOf(const std::string& file, std::size_t at) {
  return speech::LineCounter(reinterpret_cast<const unsigned char*>(file.data()), file.size())
      .lineOf(at);
}

// Speech text files as the conversion writes them, and as editors and translators leave
// them without breaking their shape: catches a check that refuses a file the conversion
// reads as meant.
TEST(JoinedShapeTest, SpeechTextFilesPass) {
  const std::string files[] = {
      kFirst,
      kSecond,
      speechText("a.txt", "3", "0", {}),
      speechText("a.txt", "3", "2", {"[LINE:0001]x", "[LINE:0002]y", "[:::::]Unknown DATA[:::::]"}),
      speechText("a.txt", "17", "1", {"[LINE:0010]x", "[:::::]UNKNOWN DATA[:::::]"}),
      joinerRealigned(numberedSpeechText("C:\\work\\a.txt", {"E: x", "[Gate] opens"}, true)),
      withLineEnds(kSecond, "\n"),
      kFirst + "\r\n \t\r\n",  // an editor's line end behind the last line
      // A line break in a record's text: the text-to-SPC conversion names it.
      speechText("a.txt", "3", "2", {"[LINE:0001]x", "more of it", "", "[LINE:0002]y"}),
  };
  for (const std::string& file : files) {
    const std::optional<ShapeFault> fault = findShapeFault(file);
    EXPECT_FALSE(fault) << file << "\n" << fault->reason;
  }
}

// Joined files that a slip in the pieces broke: catches each fault passed, put on the wrong
// line, or named without the line's text.
TEST(JoinedShapeTest, FaultsNameTheirLineAndWhatIsWrong) {
  struct Case {
    const char* slip;
    std::string file;
    std::size_t line;
    std::string reason;
  };
  std::string misspelled = kFirst;
  misspelled.replace(misspelled.find("START"), 5, "STRAT");
  const Case cases[] = {
      {"start line misspelled", misspelled, 1,
       "the file does not begin with its start line \"[:::::]Speech START[:::::]\": its first "
       "line reads \"[:::::]Speech STRAT[:::::]\""},
      {"FILENAME label misspelled, its \"FI\" kept",
       speechText("a.txt", "3", "0", {}).replace(35, 8, "FILNAME"), 2,
       "this line should be the FILENAME line \"[:::::]FILENAME: <name>[:::::]\", but reads "
       "\"[:::::]FILNAME: a.txt[:::::]\""},
      {"HEADER line deleted",
       "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: a.txt[:::::]\r\n[:::::]LINECOUNT: 1"
       "[:::::]\r\n[LINE:0001]x\r\n[:::::]Speech FINISH[:::::]",
       3,
       "this line should be the HEADER line \"[:::::]HEADER: <number>[:::::]\", but reads "
       "\"[:::::]LINECOUNT: 1[:::::]\""},
      {"HEADER value deleted", speechText("a.txt", "", "1", {"[LINE:0001]x"}), 3,
       "this line should be the HEADER line \"[:::::]HEADER: <number>[:::::]\", but reads "
       "\"[:::::]HEADER: [:::::]\""},
      {"LINECOUNT label translated",
       "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: a.txt[:::::]\r\n[:::::]HEADER: 3[:::::]"
       "\r\n[:::::]ZEILEN: 1[:::::]\r\n[LINE:0001]x\r\n[:::::]Speech FINISH[:::::]",
       4,
       "this line should be the LINECOUNT line \"[:::::]LINECOUNT: <number>[:::::]\", but reads "
       "\"[:::::]ZEILEN: 1[:::::]\""},
      {"a note in front of the records", speechText("a.txt", "3", "1", {"TODO", "[LINE:0001]x"}), 5,
       "\"TODO\" stands where the first record line (\"[LINE:0001]...\") belongs"},
      {"a head line among the records",
       speechText("a.txt", "3", "1", {"[LINE:0001]x", "[:::::]HEADER: 3[:::::]"}), 6,
       "the marker line \"[:::::]HEADER: 3[:::::]\" does not belong among the records"},
      {"unknown data line not last",
       speechText("a.txt", "3", "1", {"[:::::]Unknown DATA[:::::]", "[LINE:0001]x"}), 6,
       "only the \"Speech FINISH\" line may follow the unknown data line; this line reads "
       "\"[LINE:0001]x\""},
      {"unknown data line twice",
       speechText("a.txt", "3", "0", {"[:::::]Unknown DATA[:::::]", "[:::::]UNKNOWN DATA[:::::]"}),
       6, "the unknown data line comes a second time: \"[:::::]UNKNOWN DATA[:::::]\""},
      {"FINISH line deleted", speechText("a.txt", "3", "1", {"[LINE:0001]x"}, false), 5,
       "the file ends without its \"Speech FINISH\" line; its last line reads \"[LINE:0001]x\""},
      {"cut short behind the unknown data line",
       speechText("a.txt", "3", "1", {"[LINE:0001]x", "[:::::]UNKNOWN DATA[:::::]"}, false) +
           "[:::::]Speech F",
       7,
       "the file ends without its \"Speech FINISH\" line; its last line reads \"[:::::]Speech F\""},
      {"a translated copy pasted below", kFirst + "\r\n" + kFirst, 8,
       "text stands behind the \"Speech FINISH\" line, which ends the file: \"[:::::]Speech "
       "START[:::::]\""},
      {"start line alone", "[:::::]Speech START[:::::]\r\n", 2,
       "the file ends before its FILENAME line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slip);
    const std::optional<ShapeFault> fault = findShapeFault(c.file);
    ASSERT_TRUE(fault);
    EXPECT_EQ(lineOf(c.file, fault->at), c.line);
    EXPECT_EQ(fault->reason, c.reason);
  }
}

using JoinedFileTest = JoinerTest;

// A file broken in a later piece, whose pieces an editor saved again with LF line ends and
// cut inside a CR LF: catches a message that names the piece where the file began, or a
// line counted in the converted text (a line end left out at the cut shifts it by one).
TEST_F(JoinedFileTest, FileWithoutItsShapeNamesThePieceAndLineAtFault) {
  const std::string broken = speechText("0002.txt", "7", "2", {"[LINE:0001]a", "[LINE:0002]b"}) +
                             "[:::::]Speech FINISH[:::::]";
  const std::string joined = kFirst + broken + kThird;
  const std::size_t cut = joined.find("\r\n[LINE:0002]b") + 1;  // between CR and LF
  writePieces({withLineEnds(joined.substr(0, cut) + "[XNXNX]", "\n"),
               withLineEnds(joined.substr(cut) + "[XSXSX]", "\n")});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}, {"0003.txt", kThird}}));
  ASSERT_EQ(reporter_.messages(platform::Severity::kError).size(), 1u) << problemText();
  EXPECT_EQ(reporter_.messages(platform::Severity::kError)[0],
            outputPath("0002.txt") +
                ": not written, as it is not a whole speech text (0001.txt, line 3): text "
                "stands behind the \"Speech FINISH\" line, which ends the file: "
                "\"[:::::]Speech FINISH[:::::][:::::]Speech FINISH[:::::]\"; correct the pieces "
                "there and run again");
  EXPECT_TRUE(failed());
}

}  // namespace
}  // namespace joiner
