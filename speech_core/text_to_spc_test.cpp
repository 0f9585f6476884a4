// Text to SPC: the header scan, the record walk with its end labels, the unknown data file,
// where the output goes, and the refusals that leave no SPC file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/speech_core_fixture.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;
using testutil::ConversionRun;

ConversionRun convert(const std::string& name) {
  return testutil::runConversion(speech::textToSpc, name);
}

// The conversion of a text whose structure is to be written as it stands (--as-written).
ConversionRun convertAsWritten(const std::string& name) {
  speech::SpeechSession session;
  session.asWritten = true;
  return testutil::runConversion(speech::textToSpc, name, session);
}

const std::string kName = "0001.txt";
const Bytes kUnknown = bytesOf("\x01\x02\x03");

const std::string kFinishMissing =
    "0001.txt: the \"Speech FINISH\" line is missing; the text was read to its end";
const std::string kLineBreak =
    ", which goes into the game's text as it stands; inside a text the game's line break is the "
    "tag \"</n>\"";
const std::string kOutOfSequence =
    " by one; the game stops reading at a number out of sequence and will not read this record or "
    "any after it: restore the numbers as SPC to TXT wrote them";
const std::string kGameCount = " (LINECOUNT is the game's own count: leave it as it is)";
const std::string kMalformed =
    "\" is malformed; a record line starts with [LINE:, four digits and ] (as [LINE:0002]): "
    "correct the tag";
const std::string kRestoreValue = ": restore the value SPC to TXT wrote";
const std::string kLoneLineEnd =
    ", as an editor leaves where lines of other line ends were joined; it goes into the game's "
    "text as it stands: join the lines, and use the tag \"</n>\" for a line break";

// `text` with every CR LF written as `ending`, as an editor re-saves it.
std::string resaved(std::string text, const std::string& ending) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + ending.size()))
    text.replace(at, 2, ending);
  return text;
}

struct Case {
  const char* what;
  std::string text;
  Bytes spc;
  std::vector<std::string> warnings = {};
};

std::vector<Case> cases() {
  return {
      {"records as the conversion writes them",
       speechText(kName, "200", "3", {"[LINE:0041]Hi", "[LINE:0042]", "[LINE:0043]x y"}),
       spcFile(200, 3, {{41, "Hi"}, {42, ""}, {43, "x y"}})},
      {"line count 0 still writes the records",
       speechText(kName, "1", "0", {"[LINE:0001]a"}),
       spcFile(1, 0, {{1, "a"}}),
       {"0001.txt: line 4: LINECOUNT is 0, but the text holds 1 record: [LINE:0001] is more than "
        "the game's count; delete what was added" +
        kGameCount}},
      {"five digits read as four, header kept as its low byte",
       speechText(kName, "300", "12345", {"[LINE:0001]a"}),
       spcFile(44, 1234, {{1, "a"}}),
       {"0001.txt: line 3: HEADER is 300, but the game keeps it in one byte (0 to 255)" +
            kRestoreValue,
        "0001.txt: line 4: LINECOUNT has more than four digits" + kRestoreValue,
        "0001.txt: line 4: LINECOUNT is 1234, but the text holds 1 record: [LINE:0002] to "
        "[LINE:1234] are missing; restore them" +
            kGameCount}},
      {"inner line breaks stay in the text",
       speechText(kName, "0", "2", {"[LINE:0001]ab\r\ncd", "[LINE:0002]e\r\n"}),
       spcFile(0, 2, {{1, "ab\r\ncd"}, {2, "e\r\n"}}),
       {"0001.txt: line 5: the text of [LINE:0001] holds a line break" + kLineBreak,
        "0001.txt: line 7: a blank line follows the text of [LINE:0002]; it goes into the game's "
        "text as a line break: delete the blank line"}},
      {"other marker lines inside the records are text",
       speechText(kName, "0", "1", {"[LINE:0001]a", "[:::::]FILENAME: x[:::::]"}),
       spcFile(0, 1, {{1, "a\r\n[:::::]FILENAME: x[:::::]"}}),
       {"0001.txt: line 5: the text of [LINE:0001] holds a line break" + kLineBreak}},
      {"UNKNOWN DATA ends the walk",
       speechText(kName, "0", "2", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]", "[LINE:0002]b"}),
       spcFile(0, 2, {{1, "a"}}, kUnknown)},
      {"Unknown DATA then FINISH: the text ends at the label",
       speechText(kName, "0", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}),
       spcFile(0, 1, {{1, "a"}}, kUnknown)},
      {"Unknown DATA without FINISH",
       speechText(kName, "0", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}, false),
       spcFile(0, 1, {{1, "a"}}, kUnknown),
       {kFinishMissing}},
      {"a record after Unknown DATA does not inherit its end",
       speechText(kName, "0", "2", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]", "[LINE:0002]b"}),
       spcFile(0, 2, {{1, "a\r\n[:::::]Unknown DATA[:::::]"}, {2, "b"}}, kUnknown),
       {"0001.txt: line 5: the text of [LINE:0001] holds a line break" + kLineBreak}},
      {"no finish line: the last record ends with the text",
       speechText(kName, "0", "1", {"[LINE:0001]last"}, false),
       spcFile(0, 1, {{1, "last"}}),
       {kFinishMissing}},
      {"unknown data with no record open",
       speechText(kName, "9", "0", {"[:::::]UNKNOWN DATA[:::::]"}), spcFile(9, 0, {}, kUnknown)},
      {"line digits that are not digits",
       speechText(kName, "0", "1", {"[LINE:12x4]a", "[LINE:ab]c"}),
       spcFile(0, 1, {{12, "a"}, {0, "\n"}}),
       {"0001.txt: line 5: the line tag \"[LINE:12x4]" + kMalformed,
        "0001.txt: line 6: the line tag \"[LINE:ab]c\\x0D" + kMalformed}},
  };
}

// Catches wrong bytes from the record walk and its end labels, compared with SPC files
// built independently of the conversion, and warnings lost or added on the way.
TEST(TextToSpcTest, WritesRecordsAndUnknownData) {
  for (const Case& c : cases()) {
    TempFolder temp;
    writeFile(kName, bytesOf(c.text));
    if (c.text.find("DATA") != std::string::npos) writeFile("0001.ext", kUnknown);
    ConversionRun result = convertAsWritten(kName);
    ASSERT_TRUE(result.ok) << c.what << ": " << result.problems();
    EXPECT_EQ(readFile("mod/0001.spc"), c.spc) << c.what;
    EXPECT_EQ(result.warnings(), c.warnings) << c.what;
    EXPECT_TRUE(result.notes().empty()) << c.what;
    EXPECT_EQ(result.pathAfter, "0001.spc");
  }
}

// A line break inside a record's text, numbers that do not follow each other by one, and a
// LINECOUNT that is not the number of records give game files that read otherwise than the
// text. Without an original, what the game would misread refuses the text, and --as-written
// writes it as it stands with the same findings as warnings; a line break is a warning that
// names its cause. Catches any of them converting without a word, a finding that names the
// wrong line or cause, one raised where the game reads the records as meant, and an SPC file
// written as other than the text stands.
TEST(TextToSpcTest, FindsWhereTheGameReadsOtherwise) {
  struct Found {
    const char* what;
    std::string lineCount;
    std::vector<std::string> lines;
    std::vector<Line> records;
    bool refused;
    std::vector<std::string> findings;
  };
  const std::string countOf3 = "0001.txt: line 4: LINECOUNT is 3, but the text holds 2 records: ";
  const Found cases[] = {
      {"Enter pressed inside a text",
       "2",
       {"[LINE:0001]ab", "cd", "[LINE:0002]e"},
       {{1, "ab\r\ncd"}, {2, "e"}},
       false,
       {"0001.txt: line 5: the text of [LINE:0001] holds a line break" + kLineBreak}},
      {"an empty line behind a record",
       "2",
       {"[LINE:0001]a", "[LINE:0002]b", ""},
       {{1, "a"}, {2, "b\r\n"}},
       false,
       {"0001.txt: line 6: a blank line follows the text of [LINE:0002]; it goes into the game's "
        "text as a line break: delete the blank line"}},
      {"LF alone inside a CR LF text",
       "2",
       {"[LINE:0001]a\nb", "[LINE:0002]c\rd"},
       {{1, "a\nb"}, {2, "c\rd"}},
       false,
       {"0001.txt: line 5: the text of [LINE:0001] holds an LF alone" + kLoneLineEnd,
        "0001.txt: line 7: the text of [LINE:0002] holds a CR alone" + kLoneLineEnd}},
      {"numbering may start anywhere",
       "2",
       {"[LINE:0041]a", "[LINE:0042]b"},
       {{41, "a"}, {42, "b"}},
       false,
       {}},
      {"a mistyped number",
       "3",
       {"[LINE:0001]a", "[LINE:0003]b", "[LINE:0003]c"},
       {{1, "a"}, {3, "b"}, {3, "c"}},
       true,
       {"0001.txt: line 6: the record number 0003 does not follow 0001" + kOutOfSequence}},
      {"a deleted record",
       "3",
       {"[LINE:0001]a", "[LINE:0003]c"},
       {{1, "a"}, {3, "c"}},
       true,
       {countOf3 + "[LINE:0002] is missing; restore it" + kGameCount,
        "0001.txt: line 6: the record number 0003 does not follow 0001" + kOutOfSequence}},
      {"a record added without LINECOUNT",
       "2",
       {"[LINE:0001]a", "[LINE:0002]b", "[LINE:0003]c"},
       {{1, "a"}, {2, "b"}, {3, "c"}},
       true,
       {"0001.txt: line 4: LINECOUNT is 2, but the text holds 3 records: [LINE:0003] is more "
        "than the game's count; delete what was added" +
        kGameCount}},
      {"only the first number out of sequence is named",
       "4",
       {"[LINE:0001]a", "[LINE:0002]b", "[LINE:0001]c", "[LINE:0005]d"},
       {{1, "a"}, {2, "b"}, {1, "c"}, {5, "d"}},
       true,
       {"0001.txt: line 7: the record number 0001 does not follow 0002" + kOutOfSequence}},
      // The game's reader expects 10000 behind 9999, which four digits cannot give.
      {"9999 then 0000",
       "2",
       {"[LINE:9999]a", "[LINE:0000]b"},
       {{9999, "a"}, {0, "b"}},
       true,
       {"0001.txt: line 6: the record number 0000 does not follow 9999" + kOutOfSequence}},
      // The records of the game file went on in the unknown data: LINECOUNT counts them too.
      {"UNKNOWN DATA: the count is not compared",
       "3",
       {"[LINE:0001]a", "[LINE:0002]b", "[:::::]UNKNOWN DATA[:::::]"},
       {{1, "a"}, {2, "b"}},
       false,
       {}},
      {"Unknown DATA: the count is compared",
       "3",
       {"[LINE:0001]a", "[LINE:0002]b", "[:::::]Unknown DATA[:::::]"},
       {{1, "a"}, {2, "b"}},
       true,
       {countOf3 + "[LINE:0003] is missing; restore it" + kGameCount}},
  };
  for (const Found& c : cases) {
    TempFolder temp;
    writeFile(kName, bytesOf(speechText(kName, "7", c.lineCount, c.lines)));
    const bool unknown = c.lines.back().find("DATA") != std::string::npos;
    if (unknown) writeFile("0001.ext", kUnknown);
    const Bytes spc = spcFile(7, static_cast<std::uint32_t>(std::stoul(c.lineCount)), c.records,
                              unknown ? kUnknown : Bytes{});
    ConversionRun checked = convert(kName);
    EXPECT_EQ(checked.ok, !c.refused) << c.what;
    if (c.refused) {
      std::vector<std::string> errors;
      for (const std::string& finding : c.findings)
        errors.push_back(finding + "; no SPC file was written");
      EXPECT_EQ(checked.errors(), errors) << c.what;
      EXPECT_TRUE(checked.warnings().empty()) << c.what;
      EXPECT_FALSE(std::filesystem::exists("mod/0001.spc")) << c.what;
    } else {
      EXPECT_EQ(checked.warnings(), c.findings) << c.what;
      EXPECT_EQ(readFile("mod/0001.spc"), spc) << c.what;
    }
    ConversionRun asWritten = convertAsWritten(kName);
    ASSERT_TRUE(asWritten.ok) << c.what << ": " << asWritten.problems();
    EXPECT_EQ(readFile("mod/0001.spc"), spc) << c.what;
    EXPECT_EQ(asWritten.warnings(), c.findings) << c.what;
  }
}

// Catches a flood of warnings from a text whose every record holds a line break: ten are
// named, the rest counted with the line of the first of them.
TEST(TextToSpcTest, LineBreakWarningsStopAtTen) {
  TempFolder temp;
  std::vector<std::string> lines;
  for (int i = 1; i <= 13; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "[LINE:%04d]a\r\nb", i);
    lines.push_back(line);
  }
  writeFile(kName, bytesOf(speechText(kName, "7", "13", lines)));
  ConversionRun result = convert(kName);
  ASSERT_TRUE(result.ok) << result.problems();
  const std::vector<std::string> warnings = result.warnings();
  ASSERT_EQ(warnings.size(), 11u) << result.problems();
  EXPECT_EQ(warnings[9],
            "0001.txt: line 23: the text of [LINE:0010] holds a line break" + kLineBreak);
  EXPECT_EQ(warnings[10],
            "0001.txt: 3 more record texts hold line breaks, the first of them in line 25");
}

// A text re-saved with LF or CR line ends: catches records that end in a stray LF or CR,
// in the plain and the spaced-out layout and in front of either unknown data line, progress
// positions that differ from the CR LF original's, and a conversion without a note.
TEST(TextToSpcTest, ReadsOtherLineEndsAsCrLf) {
  const std::string originals[] = {
      speechText(kName, "7", "2", {"[LINE:0001]a", "[LINE:0002]b"}),
      numberedSpeechText(kName, {"a", "b </ N> c"}, true),
      speechText(kName, "7", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}),
      speechText(kName, "7", "2", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]"}),
  };
  struct Ending {
    std::string bytes;
    std::string name;
  };
  for (const std::string& original : originals) {
    TempFolder temp;
    if (original.find("DATA") != std::string::npos) writeFile("0001.ext", kUnknown);
    writeFile(kName, bytesOf(original));
    ConversionRun expected = convert(kName);
    ASSERT_TRUE(expected.ok) << expected.problems();
    const Bytes spc = readFile("mod/0001.spc");
    for (const Ending& ending : {Ending{"\n", "LF"}, Ending{"\r", "CR"}}) {
      writeFile(kName, bytesOf(resaved(original, ending.bytes)));
      ConversionRun result = convert(kName);
      ASSERT_TRUE(result.ok) << result.problems();
      EXPECT_EQ(readFile("mod/0001.spc"), spc) << ending.name << " " << original;
      EXPECT_EQ(result.transcript(), expected.transcript()) << ending.name;
      EXPECT_EQ(result.warnings(), expected.warnings()) << ending.name;
      EXPECT_EQ(result.notes(),
                std::vector<std::string>{"0001.txt: its lines ended in " + ending.name +
                                         " alone, not CR LF; they were read as CR LF"});
    }
  }
}

// Catches a UTF-8 byte order mark that reaches the first record or the head scan, or that
// is dropped without a note.
TEST(TextToSpcTest, DropsAUtf8ByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string original = speechText(kName, "7", "1", {"[LINE:0001]a"});
  const std::string bomNote =
      "0001.txt: a UTF-8 byte order mark (EF BB BF) stood in front of the text; it was left out";
  TempFolder temp;
  writeFile(kName, bytesOf(original));
  ConversionRun expected = convert(kName);
  const Bytes spc = readFile("mod/0001.spc");
  writeFile(kName, bytesOf(bom + original));
  ConversionRun marked = convert(kName);
  ASSERT_TRUE(marked.ok) << marked.problems();
  EXPECT_EQ(readFile("mod/0001.spc"), spc);
  EXPECT_EQ(marked.transcript(), expected.transcript());
  EXPECT_EQ(marked.notes(), std::vector<std::string>{bomNote});

  writeFile(kName, bytesOf(resaved(bom + original, "\n")));
  ConversionRun both = convert(kName);
  ASSERT_TRUE(both.ok) << both.problems();
  EXPECT_EQ(readFile("mod/0001.spc"), spc);
  EXPECT_EQ(
      both.notes(),
      (std::vector<std::string>{
          bomNote, "0001.txt: its lines ended in LF alone, not CR LF; they were read as CR LF"}));
}

// Catches progress lines out of order or with positions of the text before re-alignment.
TEST(TextToSpcTest, ProgressLines) {
  TempFolder temp;
  const std::string plain = speechText(kName, "300", "2", {"[LINE:0001]a", "[LINE:0002]b"});
  writeFile(kName, bytesOf(plain));
  ConversionRun result = convertAsWritten(kName);
  const std::string head =
      "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: 0001.txt[:::::]\r\n[:::::]HEADER: 300";
  const std::size_t firstLine = plain.find("[LINE:");
  EXPECT_EQ(result.transcript(), "\n[:::::] 0\n[:::::] 19\n[:::::] " + std::to_string(head.size()) +
                                     "\nFile Position: " + std::to_string(firstLine) +
                                     "\nFile Position: " + std::to_string(firstLine + 14) +
                                     "\nHeader Info: 300\nLine Count: 2");

  const std::string spaced =
      "[:::::] Speech START [:::::]\r\n[:::::] FILENAME: 0001.txt [:::::]\r\n"
      "[:::::] HEADER: 300 [:::::]\r\n[:::::] LINECOUNT: 2 [:::::]\r\n[LINE: 0001] a\r\n"
      "[LINE: 0002] b\r\n[:::::] Speech FINISH [:::::]";
  writeFile(kName, bytesOf(spaced));
  ConversionRun realigned = convertAsWritten(kName);
  const std::size_t shift = std::string("FILENAME: ").size() - std::string("FILENAME:").size();
  EXPECT_EQ(realigned.transcript(),
            "Re-aligning Text\n[:::::] 0\n[:::::] 19\n[:::::] " +
                std::to_string(head.size() - shift) +
                "\nFile Position: " + std::to_string(firstLine - shift) + "\nFile Position: " +
                std::to_string(firstLine - shift + 14) + "\nHeader Info: 300\nLine Count: 2");
  EXPECT_EQ(readFile("mod/0001.spc"), spcFile(44, 2, {{1, "a"}, {2, "b"}}));
}

// Catches output written into the current folder instead of beside the input, a second
// "mod" made beside an existing "MOD", and unknown data looked up in the wrong folder.
TEST(TextToSpcTest, OutputBesideTheInput) {
  TempFolder temp;
  std::filesystem::create_directories("work/MOD");
  writeFile("work/a.txt",
            bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x", "[:::::]Unknown DATA[:::::]"})));
  writeFile("work/a.ext", kUnknown);
  const std::string full = (temp.path() / "work/a.txt").string();
  ConversionRun result = convert(full);
  ASSERT_TRUE(result.ok) << result.problems();
  EXPECT_EQ(readFile("work/MOD/a.spc"), spcFile(1, 1, {{1, "x"}}, kUnknown));
  // Listed, not probed: where names ignore case, "work/mod" exists as "work/MOD".
  EXPECT_EQ(testutil::listFolder("work"), (std::vector<std::string>{"MOD", "a.ext", "a.txt"}));
  EXPECT_FALSE(std::filesystem::exists("mod"));
  EXPECT_EQ(result.pathAfter, (temp.path() / "work/a.spc").string());
}

// The text with the marker line that holds `label` taken out.
std::string withoutLine(std::string text, const std::string& label) {
  std::size_t at = text.find("[:::::]" + label);
  return text.erase(at, text.find("\r\n", at) + 2 - at);
}

// `text` with the first `from` written as `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// `text` as an editor saves it in UTF-16: each byte widened to two, low byte first unless
// `bigEndian`, behind a byte order mark when `mark`.
std::string utf16(const std::string& text, bool bigEndian, bool mark) {
  std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (char c : text) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

// Catches refused texts that still leave an SPC file, or that destroy the previous one; a
// refusal that also warns or notes about the file it did not write; a piece of joined text
// or a UTF-16 text turned into a game file; and a refusal that does not say what to do.
TEST(TextToSpcTest, RefusalsWriteNothing) {
  struct Refusal {
    const char* what;
    std::string text;
    std::string error;
    const char* folder = nullptr;
    bool unknownDataBeside = false;
    bool emptyUnknownData = false;
  };
  const std::string nothing = "; no SPC file was written";
  const std::string headCause =
      " (a tab in place of the space, a translated label, or a broken line?); restore the head "
      "lines as SPC to TXT wrote them" +
      nothing;
  const std::string longText = "[LINE:0001]" + std::string(65536, 'x');
  const std::string plain = speechText(kName, "1", "1", {"[LINE:0001]a"});
  const std::string utf16Error =
      "0001.txt: the text was saved as UTF-16; save it again in the game's own bytes (\"ANSI\" in "
      "most editors); "
      "no SPC file was written";
  const std::string pieceError =
      "\": the text is a piece of joined text, not a speech text file; join the pieces with "
      "txtmerge first; "
      "no SPC file was written";
  const std::string missingExt =
      "0001.txt: the text names unknown data, but 0001.ext is not beside it; the .ext file that "
      "\"SPC to TXT\" "
      "made with this text must lie beside it; no SPC file was written";
  const Refusal refusals[] = {
      {"no header", withoutLine(plain, "HEADER"),
       "0001.txt: line 1: the head lines give no \"HEADER: \" value behind the \"Speech START\" "
       "line" +
           headCause},
      {"a tab in the HEADER line", replaced(plain, "HEADER: ", "HEADER:\t"),
       "0001.txt: line 1: the head lines give no \"HEADER: \" value behind the \"Speech START\" "
       "line" +
           headCause},
      {"no line count", withoutLine(plain, "LINECOUNT"),
       "0001.txt: line 3: the head lines give no \"LINECOUNT: \" value behind the HEADER line" +
           headCause},
      {"text too long", speechText(kName, "1", "1", {longText}),
       "0001.txt: line 5: the text of [LINE:0001] has 65536 bytes; an SPC record holds at most "
       "65535: shorten it, or look for a line tag missing in front of it; no SPC file was "
       "written"},
      {"a lower-case tag", speechText(kName, "1", "2", {"[LINE:0001]a", "[line:0002]b"}),
       "0001.txt: line 6: the line tag \"[line:0002]" + kMalformed + nothing},
      {"three digits", speechText(kName, "1", "2", {"[LINE:0001]a", "[LINE:002]Die"}),
       "0001.txt: line 6: the line tag \"[LINE:002]D" + kMalformed + nothing},
      {"no closing bracket", speechText(kName, "1", "2", {"[LINE:0001]a", "[LINE:0002Die"}),
       "0001.txt: line 6: the line tag \"[LINE:0002D" + kMalformed + nothing},
      {"a space in the tag", speechText(kName, "1", "2", {"[LINE:0001]a", "[LINE: 0002]b"}),
       "0001.txt: line 6: the line tag \"[LINE: 0002" + kMalformed + nothing},
      {"a letter O for a zero", speechText(kName, "1", "2", {"[LINE:0001]a", "[LINE:OO02]b"}),
       "0001.txt: line 6: the line tag \"[LINE:OO02]" + kMalformed + nothing},
      {"two records on one line", speechText(kName, "1", "2", {"[LINE:0001]a[LINE:0002]b"}),
       "0001.txt: line 5: the tag [LINE:0002] stands inside a line; each record starts a line of "
       "its own: put it at the start of a line" +
           nothing},
      {"HEADER outside its byte", speechText(kName, "300", "1", {"[LINE:0001]a"}),
       "0001.txt: line 3: HEADER is 300, but the game keeps it in one byte (0 to 255)" +
           kRestoreValue + nothing},
      {"a translated copy pasted below", plain + "\r\n" + plain,
       "0001.txt: line 7: a second \"Speech START\" head stands here; a speech text file holds "
       "one speech text (was a copy pasted in?): keep one copy" +
           nothing},
      {"text behind the finish line", plain + "\r\n\r\n[LINE:0002]b\r\n",
       "0001.txt: line 8: text follows the \"Speech FINISH\" line, which ends a speech text "
       "file: delete what follows it" +
           nothing},
      {"an emptied unknown data file",
       speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}),
       "0001.txt: line 6: 0001.ext is empty, but SPC to TXT writes one only for bytes that are "
       "there (did an editor empty it?): copy back the one SPC to TXT made, or name the originals "
       "with --original" +
           nothing,
       nullptr, false, true},
      {"an unknown data file the text does not name", plain,
       "0001.txt: line 6: 0001.ext lies beside the text, but the text has no \"Unknown DATA\" "
       "line: restore the line as SPC to TXT wrote it, or move 0001.ext away if it belongs to no "
       "text" +
           nothing,
       nullptr, true},
      {"unknown data file missing",
       speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]"}), missingExt},
      {"unknown data file missing, no finish line",
       speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}, false),
       missingExt},
      {"unknown data file unreadable",
       speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]"}),
       "0001.txt: the text names unknown data, but 0001.ext: is a folder, not a file; no SPC file "
       "was written",
       "0001.ext"},
      {"UTF-16, low byte first, with a mark", utf16(plain, false, true), utf16Error},
      {"UTF-16, high byte first, with a mark", utf16(plain, true, true), utf16Error},
      {"UTF-16 without a mark", utf16(plain, false, false), utf16Error},
      {"the first piece", plain + "\r\n[XNXNX]",
       "0001.txt: line 7 holds the piece end marker \"[XNXNX]" + pieceError},
      {"the last piece, its file begun in the piece before",
       "[LINE:0002]b\r\n[:::::]Speech FINISH[:::::]\r\n[XSXSX]",
       "0001.txt: line 3 holds the piece end marker \"[XSXSX]" + pieceError},
      {"a spaced-out piece", numberedSpeechText(kName, {"a"}, true) + "\r\n[ XNXNX ]",
       "0001.txt: line 7 holds the piece end marker \"[ XNXNX ]" + pieceError},
      {"a marker closed on one side", "[LINE:0002]b [ XSXSX]",
       "0001.txt: line 1 holds the piece end marker \"[ XSXSX]" + pieceError},
      {"a piece with LF line ends", resaved(plain + "\r\n[XNXNX]", "\n"),
       "0001.txt: line 7 holds the piece end marker \"[XNXNX]" + pieceError},
  };
  for (const Refusal& r : refusals) {
    TempFolder temp;
    std::filesystem::create_directory("mod");
    writeFile("mod/0001.spc", bytesOf("previous"));
    writeFile(kName, bytesOf(r.text));
    if (r.folder) std::filesystem::create_directory(r.folder);
    if (r.unknownDataBeside) writeFile("0001.ext", kUnknown);
    if (r.emptyUnknownData) writeFile("0001.ext", Bytes{});
    ConversionRun result = convert(kName);
    EXPECT_FALSE(result.ok) << r.what;
    EXPECT_EQ(result.errors(), std::vector<std::string>{r.error}) << r.what;
    EXPECT_TRUE(result.warnings().empty()) << r.what;
    EXPECT_TRUE(result.notes().empty()) << r.what;
    EXPECT_EQ(readFile("mod/0001.spc"), bytesOf("previous")) << r.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("mod"), {}), 1) << r.what;
  }
  TempFolder temp;
  EXPECT_EQ(convert("none.txt").errors(),
            std::vector<std::string>{"none.txt: cannot open: No such file or directory" +
                                     testutil::lookedIn()});
}

// Catches an unknown data file that is not found because its name differs in case from
// the text's, as it does when the files came from a system that ignores case.
TEST(TextToSpcTest, FindsTheUnknownDataFileWhateverItsCase) {
  struct Named {
    const char* text;
    const char* unknown;
  };
  for (const Named& n : {Named{"0002.TXT", "0002.EXT"}, Named{"b.txt", "B.Ext"}}) {
    TempFolder temp;
    writeFile(n.text, bytesOf(speechText(n.text, "1", "1",
                                         {"[LINE:0001]x", "[:::::]UNKNOWN DATA[:::::]"})));
    writeFile(n.unknown, kUnknown);
    ConversionRun result = convert(n.text);
    ASSERT_TRUE(result.ok) << n.text << ": " << result.problems();
    const std::string spc = std::string(n.text).substr(0, std::string(n.text).size() - 3) + "spc";
    EXPECT_EQ(readFile("mod/" + spc), spcFile(1, 1, {{1, "x"}}, kUnknown)) << n.text;
  }
}

// Catches HEADER and LINECOUNT values leaking from one file of a batch into the next.
TEST(TextToSpcTest, ValuesDoNotLeakBetweenFiles) {
  TempFolder temp;
  writeFile("a.txt", bytesOf(speechText("a.txt", "5", "1", {"[LINE:0001]a"})));
  writeFile("b.txt", bytesOf(withoutLine(
                         withoutLine(speechText("b.txt", "1", "1", {"[LINE:0001]a"}), "HEADER"),
                         "LINECOUNT")));
  speech::SpeechSession session;
  ASSERT_TRUE(testutil::runConversion(speech::textToSpc, "a.txt", session).ok);
  EXPECT_EQ(session.headerValue, 5);
  EXPECT_FALSE(testutil::runConversion(speech::textToSpc, "b.txt", session).ok);
  EXPECT_FALSE(std::filesystem::exists("mod/b.spc"));
}

}  // namespace

namespace {

// Re-aligning a spaced-out text also takes spaces out of the dialogue: each record it changed
// is named with its text before and after. Catches a change made without a word, and a record
// named whose text came through as it stood.
TEST(TextToSpcTest, ReAlignmentNamesEveryRecordItChanged) {
  TempFolder temp;
  const std::string spaced =
      "[:::::] Speech START [:::::]\r\n[:::::] FILENAME: 0001.txt [:::::]\r\n"
      "[:::::] HEADER: 1 [:::::]\r\n[:::::] LINECOUNT: 3 [:::::]\r\n"
      "[LINE: 0001] [Gate] opens\r\n[LINE: 0002] plain words\r\n[LINE: 0003] E: the end?\r\n"
      "[:::::] Speech FINISH [:::::]";
  writeFile(kName, bytesOf(spaced));
  const ConversionRun result = convert(kName);
  ASSERT_TRUE(result.ok) << result.problems();
  EXPECT_EQ(readFile("mod/0001.spc"),
            spcFile(1, 3, {{1, "[Gate]opens"}, {2, "plain words"}, {3, "E:the end?"}}));
  const std::string check = "\"; check it against what the dialogue should say";
  EXPECT_EQ(result.warnings(),
            (std::vector<std::string>{
                "0001.txt: line 5: re-aligning the spaced-out text changed the text of "
                "[LINE:0001] from \"[Gate] opens\" to \"[Gate]opens" +
                    check,
                "0001.txt: line 7: re-aligning the spaced-out text changed the text of "
                "[LINE:0003] from \"E: the end?\" to \"E:the end?" +
                    check}));
}

}  // namespace
