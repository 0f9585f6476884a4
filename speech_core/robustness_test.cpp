// Arbitrary input never crashes a conversion or leaves a partial file: texts built from the
// format's own fragments cut at random points, and SPC files of random bytes. Run under
// the sanitizers, this catches reads and writes outside the buffers.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/support/speech_core_fixture.h"
#include "tests/support/testutil.h"

namespace {

using namespace testutil;
using testutil::ConversionRun;
using testutil::runConversion;

std::string randomFragments(std::mt19937& rng) {
  static const char* fragments[] = {"[:::::]",      "[:::::] ",
                                    "Speech START", "Speech FINISH",
                                    "HEADER: ",     "LINECOUNT: ",
                                    "UNKNOWN DATA", "Unknown DATA",
                                    "[LINE:",       "0001]",
                                    "12345",        "\r\n",
                                    "\r",           " ",
                                    "E: ",          "</ N>",
                                    "[:::::] Sp",   "x"};
  std::string text = rng() % 2 ? "[:::::] Sp" : "";
  for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(rng() % 60); i < n; ++i) {
    if (rng() % 5 == 0)
      text += static_cast<char>(rng());
    else
      text += fragments[rng() % std::size(fragments)];
  }
  return text.substr(0, rng() % (text.size() + 1));
}

TEST(RobustnessTest, AnyTextConvertsOrIsRefusedWhole) {
  TempFolder temp;
  std::mt19937 rng(99);
  writeFile("0001.ext", bytesOf("unknown"));
  for (int i = 0; i < 1000; ++i) {
    writeFile("0001.txt", bytesOf(randomFragments(rng)));
    std::filesystem::remove_all("mod");
    ConversionRun run = runConversion(speech::textToSpc, "0001.txt");
    if (run.ok) {
      Bytes spc = readFile("mod/0001.spc");
      ASSERT_GE(spc.size(), 5u);
      ASSERT_EQ(spc[3], 0);  // counts pass through the 16-bit field
      ASSERT_EQ(spc[4], 0);
    } else {
      ASSERT_FALSE(run.errors().empty() || run.errors()[0].empty());
      ASSERT_FALSE(std::filesystem::exists("mod/0001.spc"));
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
      ASSERT_NE(entry.path().filename().string()[0], '.')
          << "temporary file left: " << entry.path();
  }
}

// Every byte of any SPC file lands in a record line or in the unknown data file.
TEST(RobustnessTest, AnySpcFileKeepsEveryByte) {
  TempFolder temp;
  std::mt19937 rng(5);
  for (int i = 0; i < 1000; ++i) {
    Bytes spc(5 + rng() % 40);
    for (unsigned char& b : spc) b = static_cast<unsigned char>(rng() % 4 == 0 ? rng() : rng() % 3);
    writeFile("0001.spc", spc);
    std::filesystem::remove("0001.ext");
    std::filesystem::remove("0001.txt");  // each run a first conversion: no backups pile up
    ConversionRun run = runConversion(speech::spcToText, "0001.spc");
    ASSERT_TRUE(run.ok) << run.problems();
    std::size_t recordBytes = 0;
    const Bytes written = readFile("0001.txt");
    const std::string text(written.begin(), written.end());
    for (std::size_t at = text.find("[LINE:"); at != std::string::npos;
         at = text.find("[LINE:", at + 1)) {
      std::size_t end = text.find("\r\n", at);
      recordBytes += 6 + (end - at - 11);
    }
    std::size_t unknown = std::filesystem::exists("0001.ext") ? readFile("0001.ext").size() : 0;
    ASSERT_EQ(5 + recordBytes + unknown, spc.size()) << "file " << i;
  }
}

}  // namespace
