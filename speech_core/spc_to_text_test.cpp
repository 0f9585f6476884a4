// SPC to text: the rendering of every record layout, where the records end and which bytes
// go to the unknown data file, and the refusals.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "speech_core/conversions.h"
#include "tests/support/speech_files.h"

namespace {

using testutil::Bytes;
using testutil::Line;
using testutil::spcFile;
using testutil::speechText;
using testutil::bytesOf;
using testutil::readFile;
using testutil::TempFolder;
using testutil::writeFile;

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

// Catches wrong rendering of records and labels, and bytes lost between text and ext.
TEST(SpcToText, RendersRecordsAndUnknownData) {
  for (const Case& c : cases()) {
    TempFolder temp;
    writeFile("0001.spc", c.spc);
    speech::SpeechSession session;
    session.pathBuffer = "0001.spc";
    speech::ConversionReport report = speech::spcToText(session);
    ASSERT_TRUE(report.ok) << c.what << ": " << report.error;
    EXPECT_EQ(readFile("0001.txt"), bytesOf(c.text)) << c.what;
    EXPECT_EQ(std::filesystem::exists("0001.ext"), c.unknown.has_value()) << c.what;
    if (c.unknown) {
      EXPECT_EQ(readFile("0001.ext"), *c.unknown) << c.what;
    }
    EXPECT_EQ(session.pathBuffer, c.unknown ? "0001.ext" : "0001.txt") << c.what;
  }
}

// Catches a FILENAME line that does not show the name as the conversion was given it.
TEST(SpcToText, FileNameLineHoldsTheGivenPath) {
  TempFolder temp;
  std::filesystem::create_directory("sub");
  writeFile("sub/a.spc", spcFile(1, 1, {{1, "x"}}));
  speech::SpeechSession session;
  session.pathBuffer = (temp.path() / "sub/a.spc").string();
  ASSERT_TRUE(speech::spcToText(session).ok);
  const std::string full = (temp.path() / "sub/a.txt").string();
  EXPECT_EQ(readFile(full), bytesOf(speechText(full, "1", "1", {"[LINE:0001]x"})));
  EXPECT_EQ(session.pathBuffer, full);
}

// Catches values that the text shows but cannot carry back passing without a word.
TEST(SpcToText, WarnsWhatTheTextCannotCarryBack) {
  TempFolder temp;
  writeFile("0001.spc", spcFile(0, 10000, {{12345, "x"}}));
  speech::SpeechSession session;
  session.pathBuffer = "0001.spc";
  speech::ConversionReport report = speech::spcToText(session);
  ASSERT_TRUE(report.ok);
  ASSERT_EQ(report.warnings.size(), 2u);
  EXPECT_NE(report.warnings[0].find("line count 10000"), std::string::npos);
  EXPECT_NE(report.warnings[1].find("line number 12345"), std::string::npos);
  EXPECT_EQ(readFile("0001.txt"), bytesOf(speechText("0001.txt", "0", "10000", {"[LINE:2345]x"})));
}

// Catches an old unknown data file being removed, or a stale one kept when new data comes.
TEST(SpcToText, EarlierUnknownDataFile) {
  TempFolder temp;
  writeFile("0001.ext", bytesOf("old"));
  writeFile("0001.spc", spcFile(0, 1, {{1, "x"}}));
  speech::SpeechSession session;
  session.pathBuffer = "0001.spc";
  ASSERT_TRUE(speech::spcToText(session).ok);
  EXPECT_EQ(readFile("0001.ext"), bytesOf("old"));
  writeFile("0001.spc", spcFile(0, 1, {{1, "x"}}, bytesOf("new")));
  session.pathBuffer = "0001.spc";
  ASSERT_TRUE(speech::spcToText(session).ok);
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
    speech::SpeechSession session;
    session.pathBuffer = r.name;
    speech::ConversionReport report = speech::spcToText(session);
    EXPECT_FALSE(report.ok) << r.name;
    EXPECT_EQ(report.error, r.error);
  }
  EXPECT_EQ(readFile("own.txt"), bytesOf("keep me"));
  EXPECT_FALSE(std::filesystem::exists("short.txt"));
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
}

}  // namespace
