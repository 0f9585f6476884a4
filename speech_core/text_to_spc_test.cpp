// Text to SPC: the header scan, the record walk with its end labels, the unknown data file,
// where the output goes, and the refusals that leave no SPC file behind.
#include <filesystem>

#include <gtest/gtest.h>

#include "speech_core/conversion_run.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;
using speech_test::ConversionRun;

ConversionRun convert(const std::string& name) { return speech_test::runConversion(speech::textToSpc, name); }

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
    ConversionRun result = convert(kName);
    ASSERT_TRUE(result.ok) << c.what << ": " << result.problems();
    EXPECT_EQ(readFile("mod/0001.spc"), c.spc) << c.what;
    EXPECT_EQ(result.warnings(),
              c.missingFinish ? std::vector<std::string>{"0001.txt: the \"Speech FINISH\" line is missing; "
                                                         "the text was read to its end"}
                              : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(result.pathAfter, "0001.spc");
  }
}

// Catches progress lines out of order or with positions of the text before re-alignment.
TEST(TextToSpc, ProgressLines) {
  TempFolder temp;
  const std::string plain = speechText(kName, "300", "2", {"[LINE:0001]a", "[LINE:0002]b"});
  writeFile(kName, bytesOf(plain));
  ConversionRun result = convert(kName);
  const std::string head = "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: 0001.txt[:::::]\r\n[:::::]HEADER: 300";
  const std::size_t firstLine = plain.find("[LINE:");
  EXPECT_EQ(result.reported.progressText(), "\n[:::::] 0\n[:::::] 19\n[:::::] " + std::to_string(head.size()) +
                                 "\nFile Position: " + std::to_string(firstLine) +
                                 "\nFile Position: " + std::to_string(firstLine + 14) +
                                 "\nHeader Info: 300\nLine Count: 2");

  const std::string spaced =
      "[:::::] Speech START [:::::]\r\n[:::::] FILENAME: 0001.txt [:::::]\r\n"
      "[:::::] HEADER: 300 [:::::]\r\n[:::::] LINECOUNT: 2 [:::::]\r\n[LINE: 0001] a\r\n"
      "[LINE: 0002] b\r\n[:::::] Speech FINISH [:::::]";
  writeFile(kName, bytesOf(spaced));
  ConversionRun realigned = convert(kName);
  const std::size_t shift = std::string("FILENAME: ").size() - std::string("FILENAME:").size();
  EXPECT_EQ(realigned.reported.progressText(), "Re-aligning Text\n[:::::] 0\n[:::::] 19\n[:::::] " +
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
  ConversionRun result = convert(full);
  ASSERT_TRUE(result.ok) << result.problems();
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

// Catches refused texts that still leave an SPC file, or that destroy the previous one, and
// a refusal that also warns about the file it did not write.
TEST(TextToSpc, RefusalsWriteNothing) {
  struct Refusal { const char* what; std::string text; std::string error; };
  const std::string longText = "[LINE:0001]" + std::string(65536, 'x');
  const Refusal refusals[] = {
      {"no header", withoutLine(speechText(kName, "1", "1", {"[LINE:0001]a"}), "HEADER"),
       "0001.txt: the head lines give no \"HEADER: \" value; no SPC file was written"},
      {"no line count", withoutLine(speechText(kName, "1", "1", {"[LINE:0001]a"}), "LINECOUNT"),
       "0001.txt: the head lines give no \"LINECOUNT: \" value; no SPC file was written"},
      {"text too long", speechText(kName, "1", "1", {longText}),
       "0001.txt: the text of line 1 at offset 126 has 65536 bytes; an SPC record holds at most 65535; no SPC file was written"},
      {"unknown data file missing", speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]"}),
       "0001.txt: the text names unknown data, but 0001.ext: cannot open: No such file or directory; no SPC file was written"},
      {"unknown data file missing, no finish line",
       speechText(kName, "1", "1", {"[LINE:0001]a", "[:::::]Unknown DATA[:::::]"}, false),
       "0001.txt: the text names unknown data, but 0001.ext: cannot open: No such file or directory; no SPC file was written"},
  };
  for (const Refusal& r : refusals) {
    TempFolder temp;
    std::filesystem::create_directory("mod");
    writeFile("mod/0001.spc", bytesOf("previous"));
    writeFile(kName, bytesOf(r.text));
    ConversionRun result = convert(kName);
    EXPECT_FALSE(result.ok) << r.what;
    EXPECT_EQ(result.errors(), std::vector<std::string>{r.error}) << r.what;
    EXPECT_TRUE(result.warnings().empty()) << r.what;
    EXPECT_EQ(readFile("mod/0001.spc"), bytesOf("previous")) << r.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("mod"), {}), 1) << r.what;
  }
  TempFolder temp;
  EXPECT_EQ(convert("none.txt").errors(), std::vector<std::string>{"none.txt: cannot open: No such file or directory"});
}

// Catches HEADER and LINECOUNT values leaking from one file of a batch into the next.
TEST(TextToSpc, ValuesDoNotLeakBetweenFiles) {
  TempFolder temp;
  writeFile("a.txt", bytesOf(speechText("a.txt", "5", "5", {"[LINE:0001]a"})));
  writeFile("b.txt", bytesOf(withoutLine(withoutLine(speechText("b.txt", "1", "1", {"[LINE:0001]a"}), "HEADER"), "LINECOUNT")));
  speech::SpeechSession session;
  ASSERT_TRUE(speech_test::runConversion(speech::textToSpc, "a.txt", session).ok);
  EXPECT_EQ(session.headerValue, 5);
  EXPECT_FALSE(speech_test::runConversion(speech::textToSpc, "b.txt", session).ok);
  EXPECT_FALSE(std::filesystem::exists("mod/b.spc"));
}

}  // namespace
