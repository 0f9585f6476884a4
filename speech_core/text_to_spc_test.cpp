// Text to SPC: the header scan, the record walk with its end labels, the unknown data file,
// where the output goes, and the refusals that leave no SPC file behind.
#include <filesystem>

#include <gtest/gtest.h>

#include "speech_core/conversions.h"
#include "tests/support/speech_files.h"

namespace {

using testutil::Bytes;
using testutil::spcFile;
using testutil::speechText;
using testutil::bytesOf;
using testutil::readFile;
using testutil::TempFolder;
using testutil::writeFile;

struct Converted {
  speech::ConversionReport report;
  std::string progress;
  std::string pathAfter;
};

Converted convert(const std::string& name) {
  speech::SpeechSession session;
  session.pathBuffer = name;
  Converted out;
  session.progress = [&](std::string_view line) { out.progress += line; };
  out.report = speech::textToSpc(session);
  out.pathAfter = session.pathBuffer;
  return out;
}

const std::string kName = "0001.txt";
const Bytes kUnknown = bytesOf("\x01\x02\x03");

struct Case {
  const char* what;
  std::string text;
  Bytes spc;
  bool missingFinish = false;
};

std::vector<Case> cases() {
  return {
      {"records as the conversion writes them",
       speechText(kName, "200", "3", {"[LINE:0041]Hi", "[LINE:0042]", "[LINE:0043]x y"}),
       spcFile(200, 3, {{41, "Hi"}, {42, ""}, {43, "x y"}})},
      {"line count 0 still writes the records", speechText(kName, "1", "0", {"[LINE:0001]a"}),
       spcFile(1, 0, {{1, "a"}})},
      {"five digits read as four, header kept as its low byte",
       speechText(kName, "300", "12345", {"[LINE:0001]a"}), spcFile(44, 1234, {{1, "a"}})},
      {"inner line breaks stay in the text", speechText(kName, "0", "2", {"[LINE:0001]ab\r\ncd", "[LINE:0002]e\r\n"}),
       spcFile(0, 2, {{1, "ab\r\ncd"}, {2, "e\r\n"}})},
      {"other marker lines inside the records are text",
       speechText(kName, "0", "1", {"[LINE:0001]a", "[:::::]FILENAME: x[:::::]"}),
       spcFile(0, 1, {{1, "a\r\n[:::::]FILENAME: x[:::::]"}})},
      {"UNKNOWN DATA ends the walk", speechText(kName, "0", "2", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]", "[LINE:0002]b"}),
       spcFile(0, 2, {{1, "a"}}, kUnknown)},
      {"Unknown DATA then FINISH: the text ends at the label",
       speechText(kName, "0", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}), spcFile(0, 1, {{1, "a"}}, kUnknown)},
      {"Unknown DATA without FINISH", speechText(kName, "0", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}, false),
       spcFile(0, 1, {{1, "a"}}, kUnknown), true},
      {"a record after Unknown DATA does not inherit its end",
       speechText(kName, "0", "2", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]", "[LINE:0002]b"}),
       spcFile(0, 2, {{1, "a\r\n[:::::]Unknown DATA[:::::]"}, {2, "b"}}, kUnknown)},
      {"no finish line: the last record ends with the text",
       speechText(kName, "0", "1", {"[LINE:0001]last"}, false), spcFile(0, 1, {{1, "last"}}), true},
      {"unknown data with no record open", speechText(kName, "9", "0", {"[:::::]UNKNOWN DATA[:::::]"}),
       spcFile(9, 0, {}, kUnknown)},
      {"line digits that are not digits", speechText(kName, "0", "1", {"[LINE:12x4]a", "[LINE:ab]c"}),
       spcFile(0, 1, {{12, "a"}, {0, "\n"}})},
  };
}

// Catches wrong bytes from the record walk and its end labels, compared with SPC files
// built independently of the conversion.
TEST(TextToSpc, WritesRecordsAndUnknownData) {
  for (const Case& c : cases()) {
    TempFolder temp;
    writeFile(kName, bytesOf(c.text));
    writeFile("0001.ext", kUnknown);
    Converted result = convert(kName);
    ASSERT_TRUE(result.report.ok) << c.what << ": " << result.report.error;
    EXPECT_EQ(readFile("mod/0001.spc"), c.spc) << c.what;
    EXPECT_EQ(result.report.warnings.size(), c.missingFinish ? 1u : 0u) << c.what;
    EXPECT_EQ(result.pathAfter, "0001.spc");
  }
}

// Catches progress lines out of order or with positions of the text before re-alignment.
TEST(TextToSpc, ProgressLines) {
  TempFolder temp;
  const std::string plain = speechText(kName, "300", "2", {"[LINE:0001]a", "[LINE:0002]b"});
  writeFile(kName, bytesOf(plain));
  Converted result = convert(kName);
  const std::string head = "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: 0001.txt[:::::]\r\n[:::::]HEADER: 300";
  const std::size_t firstLine = plain.find("[LINE:");
  EXPECT_EQ(result.progress, "\n[:::::] 0\n[:::::] 19\n[:::::] " + std::to_string(head.size()) +
                                 "\nFile Position: " + std::to_string(firstLine) +
                                 "\nFile Position: " + std::to_string(firstLine + 14) +
                                 "\nHeader Info: 300\nLine Count: 2");

  const std::string spaced =
      "[:::::] Speech START [:::::]\r\n[:::::] FILENAME: 0001.txt [:::::]\r\n"
      "[:::::] HEADER: 300 [:::::]\r\n[:::::] LINECOUNT: 2 [:::::]\r\n[LINE: 0001] a\r\n"
      "[LINE: 0002] b\r\n[:::::] Speech FINISH [:::::]";
  writeFile(kName, bytesOf(spaced));
  Converted realigned = convert(kName);
  const std::size_t shift = std::string("FILENAME: ").size() - std::string("FILENAME:").size();
  EXPECT_EQ(realigned.progress, "Re-aligning Text\n[:::::] 0\n[:::::] 19\n[:::::] " +
                                    std::to_string(head.size() - shift) + "\nFile Position: " +
                                    std::to_string(firstLine - shift) + "\nFile Position: " +
                                    std::to_string(firstLine - shift + 14) +
                                    "\nHeader Info: 300\nLine Count: 2");
  EXPECT_EQ(readFile("mod/0001.spc"), spcFile(44, 2, {{1, "a"}, {2, "b"}}));
}

// Catches output written into the current folder instead of beside the input, a second
// "mod" made beside an existing "MOD", and unknown data looked up in the wrong folder.
TEST(TextToSpc, OutputBesideTheInput) {
  TempFolder temp;
  std::filesystem::create_directories("work/MOD");
  writeFile("work/a.txt", bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x", "[:::::]Unknown DATA[:::::]"})));
  writeFile("work/a.ext", kUnknown);
  const std::string full = (temp.path() / "work/a.txt").string();
  Converted result = convert(full);
  ASSERT_TRUE(result.report.ok) << result.report.error;
  EXPECT_EQ(readFile("work/MOD/a.spc"), spcFile(1, 1, {{1, "x"}}, kUnknown));
  EXPECT_FALSE(std::filesystem::exists("work/mod"));
  EXPECT_FALSE(std::filesystem::exists("mod"));
  EXPECT_EQ(result.pathAfter, (temp.path() / "work/a.spc").string());
}

// The text with the marker line that holds `label` taken out.
std::string withoutLine(std::string text, const std::string& label) {
  std::size_t at = text.find("[:::::]" + label);
  return text.erase(at, text.find("\r\n", at) + 2 - at);
}

// Catches refused texts that still leave an SPC file, or that destroy the previous one.
TEST(TextToSpc, RefusalsWriteNothing) {
  struct Refusal { const char* what; std::string text; bool ext; std::string error; };
  const std::string longText = "[LINE:0001]" + std::string(65536, 'x');
  const Refusal refusals[] = {
      {"no header", withoutLine(speechText(kName, "1", "1", {"[LINE:0001]a"}), "HEADER"), false,
       "0001.txt: the head lines give no \"HEADER: \" value; no SPC file was written"},
      {"no line count", withoutLine(speechText(kName, "1", "1", {"[LINE:0001]a"}), "LINECOUNT"), false,
       "0001.txt: the head lines give no \"LINECOUNT: \" value; no SPC file was written"},
      {"text too long", speechText(kName, "1", "1", {longText}), false,
       "0001.txt: the text of line 1 at offset 126 has 65536 bytes; an SPC record holds at most 65535; no SPC file was written"},
      {"unknown data file missing", speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]"}), false,
       "0001.txt: the text names unknown data, but 0001.ext: cannot open: No such file or directory; no SPC file was written"},
  };
  for (const Refusal& r : refusals) {
    TempFolder temp;
    std::filesystem::create_directory("mod");
    writeFile("mod/0001.spc", bytesOf("previous"));
    writeFile(kName, bytesOf(r.text));
    Converted result = convert(kName);
    EXPECT_FALSE(result.report.ok) << r.what;
    EXPECT_EQ(result.report.error, r.error) << r.what;
    EXPECT_EQ(readFile("mod/0001.spc"), bytesOf("previous")) << r.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("mod"), {}), 1) << r.what;
  }
  TempFolder temp;
  EXPECT_EQ(convert("none.txt").report.error, "none.txt: cannot open: No such file or directory");
}

// Catches HEADER and LINECOUNT values leaking from one file of a batch into the next.
TEST(TextToSpc, ValuesDoNotLeakBetweenFiles) {
  TempFolder temp;
  writeFile("a.txt", bytesOf(speechText("a.txt", "5", "5", {"[LINE:0001]a"})));
  writeFile("b.txt", bytesOf(withoutLine(withoutLine(speechText("b.txt", "1", "1", {"[LINE:0001]a"}), "HEADER"), "LINECOUNT")));
  speech::SpeechSession session;
  session.pathBuffer = "a.txt";
  ASSERT_TRUE(speech::textToSpc(session).ok);
  EXPECT_EQ(session.headerValue, 5);
  session.pathBuffer = "b.txt";
  EXPECT_FALSE(speech::textToSpc(session).ok);
  EXPECT_FALSE(std::filesystem::exists("mod/b.spc"));
}

}  // namespace
