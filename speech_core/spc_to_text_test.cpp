// SPC to text: the rendering of every record layout, where the records end and which bytes
// go to the unknown data file, and the refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

#include "tests/support/speech_core_fixture.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;
using testutil::ConversionRun;

ConversionRun toText(const std::string& name) {
  return testutil::runConversion(speech::spcToText, name);
}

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
       speechText(name, "200", "3", {"[LINE:0041]Hi", "[LINE:0042]", "[LINE:0043]x y"}),
       std::nullopt},
      {"line number out of sequence", spcFile(0, 3, {{5, "a"}, {6, "b"}, {8, "c"}}),
       speechText(name, "0", "3", {"[LINE:0005]a", "[LINE:0006]b", "[:::::]UNKNOWN DATA[:::::]"}),
       bytes({8, 0, 1, 0, 0, 0, 'c' ^ 0xD3})},
      {"three bytes behind the last record", spcFile(0, 1, {{1, "q"}}, bytes({1, 2, 3})),
       speechText(name, "0", "1", {"[LINE:0001]q", "[:::::]Unknown DATA[:::::]"}),
       bytes({1, 2, 3})},
      // Five bytes are too few for a record: they are left over, not a record out of sequence.
      {"five bytes behind the last record", spcFile(0, 1, {{1, "q"}}, bytes({1, 2, 3, 4, 5})),
       speechText(name, "0", "1", {"[LINE:0001]q", "[:::::]Unknown DATA[:::::]"}),
       bytes({1, 2, 3, 4, 5})},
      // Six bytes make a record's fixed part: read as one, it stands out of sequence.
      {"six bytes behind the last record", spcFile(0, 1, {{1, "q"}}, bytes({1, 2, 3, 4, 5, 6})),
       speechText(name, "0", "1", {"[LINE:0001]q", "[:::::]UNKNOWN DATA[:::::]"}),
       bytes({1, 2, 3, 4, 5, 6})},
      {"65535 ends the sequence", spcFile(0, 3, {{65534, "a"}, {65535, "b"}, {0, "c"}}),
       speechText(name, "0", "3", {"[LINE:5534]a", "[LINE:5535]b", "[:::::]UNKNOWN DATA[:::::]"}),
       bytes({0, 0, 1, 0, 0, 0, 'c' ^ 0xD3})},
      {"signed line count, unsigned header", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       speechText(name, "255", "-1", {}), std::nullopt},
      {"length field past the end of the file", bytes({0, 1, 0, 0, 0, 1, 0, 9, 9}),
       speechText(name, "0", "1", {"[:::::]UNKNOWN DATA[:::::]"}), bytes({1, 0, 9, 9})},
      {"text past the end of the file", bytes({0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 0, 'a', 'b'}),
       speechText(name, "0", "1", {"[:::::]UNKNOWN DATA[:::::]"}),
       bytes({1, 0, 5, 0, 0, 0, 'a', 'b'})},
  };
}

// Catches wrong rendering of records and labels, bytes lost between text and ext, and the
// end of the records misjudged by one byte either way.
TEST(SpcToTextTest, RendersRecordsAndUnknownData) {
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
TEST(SpcToTextTest, FileNameLineHoldsTheGivenPath) {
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
TEST(SpcToTextTest, WarnsWhatTheTextCannotCarryBack) {
  struct Warned {
    std::uint32_t lineCount;
    std::vector<Line> lines;
    std::vector<std::string> warnings;
  };
  const std::string lineCountWarning =
      " lies outside 0..9999; the text cannot carry it back exactly";
  const std::string lineNumberWarning =
      " is 10000 or more; the text keeps only its last four digits";
  const Warned cases[] = {
      {9999, {{9999, "x"}}, {}},
      {10000,
       {{10000, "x"}, {10001, "y"}},
       {"0001.spc: line count 10000" + lineCountWarning,
        "0001.spc: line number 10000" + lineNumberWarning}},
      {0xFFFFFFFF, {{0, "x"}}, {"0001.spc: line count -1" + lineCountWarning}},
      {1,
       {{0, std::string(65536, 'z')}},
       {"0001.spc: the text of line 0 has 65536 bytes, more than an SPC file written back can "
        "hold"}},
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
  EXPECT_EQ(run.warnings(),
            (std::vector<std::string>{"0001.spc: line count 10000" + lineCountWarning,
                                      "0001.spc: line number 12345" + lineNumberWarning}));
  EXPECT_EQ(readFile("0001.txt"), bytesOf(speechText("0001.txt", "0", "10000", {"[LINE:2345]x"})));
}

// Catches an old unknown data file being removed when the SPC file holds no unknown data.
TEST(SpcToTextTest, EarlierUnknownDataFile) {
  TempFolder temp;
  writeFile("0001.ext", bytesOf("old"));
  writeFile("0001.spc", spcFile(0, 1, {{1, "x"}}));
  ASSERT_TRUE(toText("0001.spc").ok);
  EXPECT_EQ(readFile("0001.ext"), bytesOf("old"));
}

// An edited text or unknown data file where the conversion writes, each case run as the
// command line does by default (leave) and with --replace. Leave catches an edit that is
// replaced or moved, one output written beside an edit of the other, and a refusal that
// does not name every file left or the backup name a run with --replace would take.
// Replace catches one that is overwritten without a trace, a backup that takes the place of
// an earlier backup, a backup without a note, and an earlier file moved away by a
// conversion that then fails. Both catch a file of the same contents rewritten or backed
// up.
TEST(SpcToTextTest, KeepsEarlierFilesOfOtherContents) {
  if (runningUnderWine()) GTEST_SKIP() << "Wine keeps file and folder times otherwise than Windows";
  using Files = std::map<std::string, std::string>;
  const std::string text =
      speechText("0001.txt", "0", "1", {"[LINE:0001]x", "[:::::]Unknown DATA[:::::]"});
  const std::string unknown = "\x01\x02";
  const std::string kept = ": the file there held other contents; they were kept as ";
  const std::string leftOne =
      " is already there and differs from what the conversion gives (edited?), so it is left "
      "as it is; to get a fresh one, run again with --replace, which keeps the old one as ";
  struct Kept {
    const char* what;
    Files before;  // besides 0001.spc; "<folder>" makes a folder
    // Left: the error; empty where no earlier file differs, and the run goes as replace's.
    std::string leftError;
    // Replace:
    Files after;  // besides 0001.spc
    std::vector<std::string> notes;
    bool fails = false;
  };
  const Kept cases[] = {
      {"an edited text",
       {{"0001.txt", "edited"}},
       "0001.spc: not converted: 0001.txt" + leftOne + "0001.txt.bak, or move it away",
       {{"0001.txt", text}, {"0001.txt.bak", "edited"}, {"0001.ext", unknown}},
       {"0001.txt" + kept + "0001.txt.bak"}},
      {"earlier backups stay",
       {{"0001.txt", "edited 3"}, {"0001.txt.bak", "edited 1"}, {"0001.txt.bak2", "edited 2"}},
       "0001.spc: not converted: 0001.txt" + leftOne + "0001.txt.bak3, or move it away",
       {{"0001.txt", text},
        {"0001.txt.bak", "edited 1"},
        {"0001.txt.bak2", "edited 2"},
        {"0001.txt.bak3", "edited 3"},
        {"0001.ext", unknown}},
       {"0001.txt" + kept + "0001.txt.bak3"}},
      {"the same contents stay as they are",
       {{"0001.txt", text}, {"0001.ext", unknown}},
       "",
       {{"0001.txt", text}, {"0001.ext", unknown}},
       {}},
      {"only the unknown data file differs",
       {{"0001.txt", text}, {"0001.ext", "old"}},
       "0001.spc: not converted: 0001.ext" + leftOne + "0001.ext.bak, or move it away",
       {{"0001.txt", text}, {"0001.ext", unknown}, {"0001.ext.bak", "old"}},
       {"0001.ext" + kept + "0001.ext.bak"}},
      {"both files edited",
       {{"0001.txt", "edited"}, {"0001.ext", "other"}},
       "0001.spc: not converted: 0001.txt and 0001.ext are already there and differ from what "
       "the conversion gives (edited?), so they are left as they are; to get fresh ones, run "
       "again with --replace, which keeps the old ones as 0001.txt.bak and 0001.ext.bak, or move "
       "them away",
       {{"0001.txt", text},
        {"0001.txt.bak", "edited"},
        {"0001.ext", unknown},
        {"0001.ext.bak", "other"}},
       {"0001.ext" + kept + "0001.ext.bak", "0001.txt" + kept + "0001.txt.bak"}},
      {"a failure after the text is made",
       {{"0001.txt", "edited"}, {"0001.ext", "<folder>"}},
       "0001.spc: not converted: 0001.txt" + leftOne + "0001.txt.bak, or move it away",
       {{"0001.txt", "edited"}, {"0001.ext", "<folder>"}},
       {},
       true},
      {"a failure after the unknown data file is in place",
       {{"0001.txt", "<folder>"}, {"0001.ext", "other"}},
       "0001.spc: not converted: 0001.ext" + leftOne + "0001.ext.bak, or move it away",
       {{"0001.txt", "<folder>"}, {"0001.ext", unknown}, {"0001.ext.bak", "other"}},
       {"0001.ext" + kept + "0001.ext.bak"},
       true},
  };
  for (const Kept& c : cases) {
    for (const speech::EarlierFiles earlier :
         {speech::EarlierFiles::kLeave, speech::EarlierFiles::kReplace}) {
      const bool left = earlier == speech::EarlierFiles::kLeave && !c.leftError.empty();
      const std::string what = std::string(c.what) + (left ? " (leave)" : " (replace)");
      TempFolder temp;
      writeFile("0001.spc", spcFile(0, 1, {{1, "x"}}, bytesOf(unknown)));
      const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
      for (const auto& [name, content] : c.before) {
        if (content == "<folder>")
          std::filesystem::create_directory(name);
        else
          writeFile(name, content);
        std::filesystem::last_write_time(name, old);
      }
      speech::SpeechSession session;
      session.earlierFiles = earlier;
      ConversionRun run = testutil::runConversion(speech::spcToText, "0001.spc", session);
      EXPECT_EQ(run.ok, !left && !c.fails) << what << ": " << run.problems();
      if (left) {
        EXPECT_EQ(run.errors(), std::vector<std::string>{c.leftError}) << what;
      }
      Files after = folderContents(".");
      after.erase("0001.spc");
      EXPECT_EQ(after, left ? c.before : c.after) << what;
      EXPECT_EQ(run.notes(), left ? std::vector<std::string>{} : c.notes) << what;
      for (const auto& [name, content] : c.before) {
        if (after[name] == content) {
          EXPECT_EQ(std::filesystem::last_write_time(name), old) << what << ": " << name;
        }
      }
    }
  }
}

// Catches a comparison with the earlier text that looks at its first block only or misses
// a difference in length: the text here runs over several blocks of output. The warning
// of the conversion must not come with the refusal.
TEST(SpcToTextTest, ComparesEarlierFilesWhole) {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back(std::string(50000, static_cast<char>('a' + i % 26)));
  texts[0] = std::string(65536, 'a');  // a warning: longer than an SPC file can hold
  std::vector<Line> lines;
  for (std::size_t i = 0; i < texts.size(); ++i)
    lines.push_back({static_cast<std::uint32_t>(i + 1), texts[i]});
  const std::string text = numberedSpeechText("0001.txt", texts);
  struct Earlier {
    const char* what;
    std::string content;
    bool differs;
  };
  std::string lateChange = text;
  lateChange[text.size() - 100] = '!';
  const Earlier cases[] = {
      {"the same", text, false},
      {"one byte changed near the end", lateChange, true},
      {"one byte more", text + "x", true},
      {"one byte less", text.substr(0, text.size() - 1), true},
  };
  for (const Earlier& c : cases) {
    TempFolder temp;
    writeFile("0001.spc", spcFile(7, static_cast<std::uint32_t>(lines.size()), lines));
    writeFile("0001.txt", c.content);
    ConversionRun run = toText("0001.spc");
    EXPECT_EQ(run.ok, !c.differs) << c.what << ": " << run.problems();
    EXPECT_EQ(readText("0001.txt"), c.content) << c.what;
    EXPECT_FALSE(std::filesystem::exists("0001.txt.bak")) << c.what;
    EXPECT_EQ(run.warnings().size(), c.differs ? 0u : 1u) << c.what;
    EXPECT_TRUE(run.notes().empty()) << c.what;
  }
}

// Catches conversions that overwrite their own input, read a missing head, or fail silently.
TEST(SpcToTextTest, Refusals) {
  TempFolder temp;
  writeFile("own.txt", bytesOf("keep me"));
  writeFile("OWN.TXT", bytesOf("keep me"));
  writeFile("short.spc", bytes({1, 2, 3, 4}));
  struct Refusal {
    const char* name;
    std::string error;
  };
  for (const Refusal& r :
       {Refusal{
            "own.txt",
            "own.txt: the name ends in \"txt\", which the conversion's own output would take over"},
        Refusal{
            "OWN.TXT",
            "OWN.TXT: the name ends in \"TXT\", which the conversion's own output would take over"},
        Refusal{"short.spc",
                "short.spc: too short for an SPC file (4 bytes; the head alone takes 5)"},
        Refusal{"missing.spc",
                "missing.spc: cannot open: No such file or directory" + testutil::lookedIn()}}) {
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
