// Properties over many generated SPC files: text and back gives the same bytes, and a
// spaced-out copy of the text gives the same SPC file as the plain one.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/speech_core_fixture.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;
using testutil::ConversionRun;
using testutil::runConversion;

bool holds(const std::string& text, std::string_view what) {
  return text.find(what) != std::string::npos;
}

// Text bytes weighted towards the ones the text format gives meaning to.
std::string randomText(std::mt19937& rng, std::size_t length) {
  static const std::string special = "[]:\r\n LINE";
  std::string text;
  while (text.size() < length) {
    std::uint32_t pick = rng() % 4;
    text += pick == 0 ? special[rng() % special.size()] : static_cast<char>(rng() % 256);
  }
  return text;
}

// An SPC file within the limits the text can carry: line count 0..9999, line numbers
// below 10000, texts below 65536 bytes without "[LINE:" or "[:::::", any kind of tail.
Bytes randomSpc(std::mt19937& rng) {
  std::vector<Line> lines(rng() % 40);
  std::uint32_t first = static_cast<std::uint32_t>(rng() % (10000 - lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t length = rng() % 8 == 0 ? rng() % 65536 : rng() % 60;
    do lines[i].text = randomText(rng, length);
    while (holds(lines[i].text, "[LINE:") || holds(lines[i].text, "[:::::"));
    lines[i].number = first + static_cast<std::uint32_t>(i);
  }
  Bytes tail;
  switch (rng() % 3) {
    case 0:
      break;
    case 1:
      tail.resize(1 + rng() % 5);
      break;  // bytes left behind the last record
    case 2:
      putRecord(tail, {first + 7777u, "out of sequence"});
      break;
  }
  for (unsigned char& b : tail) b = static_cast<unsigned char>(rng());
  return spcFile(static_cast<unsigned char>(rng()), static_cast<std::uint32_t>(rng() % 10000),
                 lines, tail);
}

// Catches any byte that the two conversions lose, add or reorder between them.
TEST(RoundTripTest, SpcToTextToSpcGivesTheSameBytes) {
  TempFolder temp;
  std::mt19937 rng(20261213);
  for (int i = 0; i < 300; ++i) {
    Bytes original = randomSpc(rng);
    writeFile("0001.spc", original);
    std::filesystem::remove("0001.ext");
    std::filesystem::remove("0001.txt");  // each run a first conversion: no backups pile up
    speech::SpeechSession session;
    ConversionRun toText = runConversion(speech::spcToText, "0001.spc", session);
    ASSERT_TRUE(toText.ok) << toText.problems();
    ConversionRun toSpc = runConversion(speech::textToSpc, "0001.txt", session);
    ASSERT_TRUE(toSpc.ok) << toSpc.problems();
    ASSERT_EQ(readFile("mod/0001.spc"), original) << "file " << i;
  }
}

// The text as an editing tool spaces it out: a space on each side of every marker, behind
// "[LINE:" and behind the "]" of every record line.
std::string spacedOut(const std::string& header, const std::string& count,
                      const std::vector<Line>& lines) {
  std::string out =
      "[:::::] Speech START [:::::]\r\n[:::::] FILENAME: 0001.txt [:::::]\r\n[:::::] HEADER: " +
      header + " [:::::]\r\n[:::::] LINECOUNT: " + count + " [:::::]\r\n";
  for (const Line& line : lines) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04u", line.number);
    out += "[LINE: " + std::string(digits) + "] " + line.text + "\r\n";
  }
  return out + "[:::::] Speech FINISH [:::::]";
}

// Catches re-alignment that leaves a space where the walk or the scan needs a byte, or
// takes one out of the dialogue text.
TEST(RoundTripTest, SpacedOutTextGivesTheSameSpc) {
  TempFolder temp;
  std::mt19937 rng(7);
  const std::string letters = "abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789.,!?'\xe4\xf6";
  for (int i = 0; i < 200; ++i) {
    std::vector<Line> lines(1 + rng() % 10);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      lines[k].number = static_cast<std::uint32_t>(k + 1);
      std::size_t length = rng() % 30;
      lines[k].text.clear();
      for (std::size_t c = 0; c < length; ++c) lines[k].text += letters[rng() % letters.size()];
      if (!lines[k].text.empty() && lines[k].text[0] == ' ') lines[k].text[0] = 'x';
    }
    const unsigned header = static_cast<unsigned>(rng() % 256);
    const std::string count = std::to_string(lines.size());
    writeFile("0001.txt", bytesOf(spacedOut(std::to_string(header), count, lines)));
    ConversionRun run = runConversion(speech::textToSpc, "0001.txt");
    ASSERT_TRUE(run.ok) << run.problems();
    ASSERT_EQ(readFile("mod/0001.spc"), spcFile(static_cast<unsigned char>(header),
                                                static_cast<std::uint32_t>(lines.size()), lines))
        << "file " << i;
  }
}

}  // namespace
