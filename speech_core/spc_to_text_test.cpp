// SPC to text: the rendering of every record layout, where the records end and which bytes
// go to the unknown data file, and the refusals.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "speech_core/conversion_run.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;
using speech_test::ConversionRun;

ConversionRun toText(const std::string& name) { return speech_test::runConversion(speech::spcToText, name); }

struct Case {
  const char* what;
  Bytes spc;
  std::string text;              // expected 0001.txt
  std::optional<Bytes> unknown;  // expected 0001.ext
};

Bytes bytes(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<unsigned char>(v));
  return out;
}

std::vector<Case> cases() {
  const std::string name = "0001.txt";
  return {
      {"head only", spcFile(7, 0, {}), speechText(name, "7", "0", {}), std::nullopt},
      {"six bytes: the sixth is unknown data", bytes({1, 2, 0, 0, 0, 9}),
       speechText(name, "1", "2", {"[:::::]Unknown DATA[:::::]"}), bytes({9})},
      {"records that end with the file", spcFile(200, 3, {{41, "Hi"}, {42, ""}, {43, "x y"}}),
       speechText(name, "200", "3", {"[LINE:0041]Hi", "[LINE:0042]", "[LINE:0043]x y"}), std::nullopt},
      {"line number out of sequence",
       spcFile(0, 3, {{5, "a"}, {6, "b"}, {8, "c"}}),
       speechText(name, "0", "3", {"[LINE:0005]a", "[LINE:0006]b", "[:::::]UNKNOWN DATA[:::::]"}),
       bytes({8, 0, 1, 0, 0, 0, 'c' ^ 0xD3})},
      {"three bytes behind the last record", spcFile(0, 1, {{1, "q"}}, bytes({1, 2, 3})),
       speechText(name, "0", "1", {"[LINE:0001]q", "[:::::]Unknown DATA[:::::]"}), bytes({1, 2, 3})},
      // Five bytes are too few for a record: they are left over, not a record out of sequence.
      {"five bytes behind the last record", spcFile(0, 1, {{1, "q"}}, bytes({1, 2, 3, 4, 5})),
       speechText(name, "0", "1", {"[LINE:0001]q", "[:::::]Unknown DATA[:::::]"}), bytes({1, 2, 3, 4, 5})},
      // Six bytes make a record's fixed part: read as one, it stands out of sequence.
      {"six bytes behind the last record", spcFile(0, 1, {{1, "q"}}, bytes({1, 2, 3, 4, 5, 6})),
       speechText(name, "0", "1", {"[LINE:0001]q", "[:::::]UNKNOWN DATA[:::::]"}), bytes({1, 2, 3, 4, 5, 6})},
      {"65535 ends the sequence", spcFile(0, 3, {{65534, "a"}, {65535, "b"}, {0, "c"}}),
       speechText(name, "0", "3", {"[LINE:5534]a", "[LINE:5535]b", "[:::::]UNKNOWN DATA[:::::]"}),
       bytes({0, 0, 1, 0, 0, 0, 'c' ^ 0xD3})},
      {"signed line count, unsigned header", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       speechText(name, "255", "-1", {}), std::nullopt},
      {"length field past the end of the file", bytes({0, 1, 0, 0, 0, 1, 0, 9, 9}),
       speechText(name, "0", "1", {"[:::::]UNKNOWN DATA[:::::]"}), bytes({1, 0, 9, 9})},
      {"text past the end of the file", bytes({0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 0, 'a', 'b'}),
       speechText(name, "0", "1", {"[:::::]UNKNOWN DATA[:::::]"}), bytes({1, 0, 5, 0, 0, 0, 'a', 'b'})},
  };
}

// Catches wrong rendering of records and labels, bytes lost between text and ext, and the
// end of the records misjudged by one byte either way.
TEST(SpcToText, RendersRecordsAndUnknownData) {
  for (const Case& c : cases()) {
    TempFolder temp;
    writeFile("0001.spc", c.spc);
    ConversionRun run = toText("0001.spc");
    ASSERT_TRUE(run.ok) << c.what << ": " << run.problems();
    EXPECT_EQ(readFile("0001.txt"), bytesOf(c.text)) << c.what;
    EXPECT_EQ(std::filesystem::exists("0001.ext"), c.unknown.has_value()) << c.what;
    if (c.unknown) {
      EXPECT_EQ(readFile("0001.ext"), *c.unknown) << c.what;
    }
    EXPECT_EQ(run.pathAfter, c.unknown ? "0001.ext" : "0001.txt") << c.what;
  }
}

// Catches a FILENAME line that does not show the name as the conversion was given it.
TEST(SpcToText, FileNameLineHoldsTheGivenPath) {
  TempFolder temp;
  std::filesystem::create_directory("sub");
  writeFile("sub/a.spc", spcFile(1, 1, {{1, "x"}}));
  ConversionRun run = toText((temp.path() / "sub/a.spc").string());
  ASSERT_TRUE(run.ok);
  const std::string full = (temp.path() / "sub/a.txt").string();
  EXPECT_EQ(readFile(full), bytesOf(speechText(full, "1", "1", {"[LINE:0001]x"})));
  EXPECT_EQ(run.pathAfter, full);
}

// Catches values that the text shows but cannot carry back passing without a word, a
// limit moved by one, and a warning repeated for every line number past the limit.
TEST(SpcToText, WarnsWhatTheTextCannotCarryBack) {
  struct Warned {
    std::uint32_t lineCount;
    std::vector<Line> lines;
    std::vector<std::string> warnings;
  };
  const std::string lineCountWarning = " lies outside 0..9999; the text cannot carry it back exactly";
  const std::string lineNumberWarning = " is 10000 or more; the text keeps only its last four digits";
  const Warned cases[] = {
      {9999, {{9999, "x"}}, {}},
      {10000, {{10000, "x"}, {10001, "y"}},
       {"0001.spc: line count 10000" + lineCountWarning, "0001.spc: line number 10000" + lineNumberWarning}},
      {0xFFFFFFFF, {{0, "x"}}, {"0001.spc: line count -1" + lineCountWarning}},
      {1, {{0, std::string(65536, 'z')}},
       {"0001.spc: the text of line 0 has 65536 bytes, more than an SPC file written back can hold"}},
  };
  for (const Warned& c : cases) {
    TempFolder temp;
    writeFile("0001.spc", spcFile(0, c.lineCount, c.lines));
    ConversionRun run = toText("0001.spc");
    ASSERT_TRUE(run.ok) << run.problems();
    EXPECT_EQ(run.warnings(), c.warnings) << c.lineCount;
  }
  TempFolder temp;
  writeFile("0001.spc", spcFile(0, 10000, {{12345, "x"}}));
  ConversionRun run = toText("0001.spc");
  EXPECT_EQ(run.warnings(), (std::vector<std::string>{"0001.spc: line count 10000" + lineCountWarning,
                                                      "0001.spc: line number 12345" + lineNumberWarning}));
  EXPECT_EQ(readFile("0001.txt"), bytesOf(speechText("0001.txt", "0", "10000", {"[LINE:2345]x"})));
}

// Catches an old unknown data file being removed, or a stale one kept when new data comes.
TEST(SpcToText, EarlierUnknownDataFile) {
  TempFolder temp;
  writeFile("0001.ext", bytesOf("old"));
  writeFile("0001.spc", spcFile(0, 1, {{1, "x"}}));
  ASSERT_TRUE(toText("0001.spc").ok);
  EXPECT_EQ(readFile("0001.ext"), bytesOf("old"));
  writeFile("0001.spc", spcFile(0, 1, {{1, "x"}}, bytesOf("new")));
  ASSERT_TRUE(toText("0001.spc").ok);
  EXPECT_EQ(readFile("0001.ext"), bytesOf("new"));
}

// Catches conversions that overwrite their own input, read a missing head, or fail silently.
TEST(SpcToText, Refusals) {
  TempFolder temp;
  writeFile("own.txt", bytesOf("keep me"));
  writeFile("OWN.TXT", bytesOf("keep me"));
  writeFile("short.spc", bytes({1, 2, 3, 4}));
  struct Refusal { const char* name; const char* error; };
  for (const Refusal& r : {
           Refusal{"own.txt", "own.txt: the name ends in \"txt\", which the conversion's own output would take over"},
           Refusal{"OWN.TXT", "OWN.TXT: the name ends in \"TXT\", which the conversion's own output would take over"},
           Refusal{"short.spc", "short.spc: too short for an SPC file (4 bytes; the head alone takes 5)"},
           Refusal{"missing.spc", "missing.spc: cannot open: No such file or directory"}}) {
    ConversionRun run = toText(r.name);
    EXPECT_FALSE(run.ok) << r.name;
    EXPECT_EQ(run.errors(), std::vector<std::string>{r.error});
    EXPECT_TRUE(run.warnings().empty()) << r.name;
  }
  EXPECT_EQ(readFile("own.txt"), bytesOf("keep me"));
  EXPECT_FALSE(std::filesystem::exists("short.txt"));
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
}

}  // namespace
