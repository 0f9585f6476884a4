// The conversions on bytes: when they begin their outputs and ask for unknown data. The
// file conversions make a folder and a file when an output begins, and read the .ext file
// when unknown data is asked for; what the outputs hold is tested through them.
#include "speech_core/byte_conversions.h"

#include <gtest/gtest.h>

#include "tests/support/speech_files.h"

namespace {

using namespace testutil;

struct TextRun {
  bool ok = false;
  bool begun = false;
  std::string spc;
};

// `text` converted with the unknown data "ext" beside it when `withExt`.
TextRun toSpc(const std::string& text, bool withExt) {
  TextRun run;
  speech::MemoryOutput spc;
  speech::SpeechValues values;
  platform::ReportLog reported;
  speech::TextToSpcInputs inputs;
  inputs.textName = "0001.txt";
  inputs.unknownDataName = "0001.ext";
  if (withExt) inputs.unknownData = "ext";
  run.ok = speech::textBytesToSpc(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                  "0001.txt", spc, inputs, values, reported);
  run.begun = spc.begun();
  run.spc = spc.bytes();
  return run;
}

// Catches a refused text that begins its output (a "mod" folder made, a file started for
// nothing), an unknown data file used that the text does not name, and one named but missing.
TEST(TextBytesToSpcTest, BeginsOnlyWhenNothingStandsInTheWay) {
  const std::string plain = speechText("0001.txt", "1", "1", {"[LINE:0001]a"});
  const std::string unknown =
      speechText("0001.txt", "1", "1", {"[LINE:0001]a", "[:::::]UNKNOWN DATA[:::::]"});
  struct Case {
    const char* what;
    std::string text;
    bool withExt, ok, begun;
  };
  const Case cases[] = {
      {"no head lines", "[LINE:0001]a", false, false, false},
      {"UTF-16", std::string("\xFF\xFE", 2) + plain, false, false, false},
      {"a piece of joined text", plain + "\r\n[XNXNX]", false, false, false},
      {"a record text too long",
       speechText("0001.txt", "1", "1", {"[LINE:0001]" + std::string(65536, 'x')}), false, false,
       false},
      {"no unknown data", plain, false, true, true},
      {"an unknown data file the text does not name", plain, true, false, false},
      {"unknown data named, not beside", unknown, false, false, false},
      {"unknown data", unknown, true, true, true},
  };
  for (const Case& c : cases) {
    const TextRun run = toSpc(c.text, c.withExt);
    EXPECT_EQ(run.ok, c.ok) << c.what;
    EXPECT_EQ(run.begun, c.begun) << c.what;
  }
  EXPECT_EQ(bytesOf(toSpc(unknown, true).spc), spcFile(1, 1, {{1, "a"}}, bytesOf("ext")));
}

// Catches a refused SPC file that begins the text, and an unknown data file begun (made
// on disk) for a file whose bytes are all records.
TEST(SpcBytesToTextTest, BeginsOnlyTheOutputsItFills) {
  struct Case {
    const char* what;
    Bytes spc;
    bool ok, textBegun, unknownBegun;
  };
  const Case cases[] = {
      {"four bytes", Bytes{1, 2, 3, 4}, false, false, false},
      {"records only", spcFile(1, 1, {{1, "x"}}), true, true, false},
      {"bytes left", spcFile(1, 1, {{1, "x"}}, Bytes{9}), true, true, true},
  };
  for (const Case& c : cases) {
    speech::MemoryOutput text, unknown;
    speech::NumberCodec codec;
    platform::ReportLog reported;
    EXPECT_EQ(speech::spcBytesToText(c.spc.data(), c.spc.size(), "0001.spc", "0001.txt", text,
                                     unknown, codec, reported),
              c.ok)
        << c.what;
    EXPECT_EQ(text.begun(), c.textBegun) << c.what;
    EXPECT_EQ(unknown.begun(), c.unknownBegun) << c.what;
  }
}

}  // namespace
