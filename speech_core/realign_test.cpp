// Re-alignment of spaced-out speech text, case by case, in both variants.
#include "speech_core/realign.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using speech::RealignVariant;

std::string realigned(std::string text, RealignVariant variant = RealignVariant::kSpeechText) {
  std::size_t m =
      speech::realignText(reinterpret_cast<unsigned char*>(text.data()), text.size(), variant);
  EXPECT_LE(m, text.size());
  return text.substr(0, m);
}

TEST(NeedsRealignmentTest, OnlyTheSpacedOutStart) {
  auto needs = [](std::string_view t) {
    return speech::needsRealignment(reinterpret_cast<const unsigned char*>(t.data()), t.size());
  };
  EXPECT_TRUE(needs("[:::::] Speech START"));
  EXPECT_TRUE(needs("[:::::] Sp"));
  EXPECT_FALSE(needs("[:::::] S"));
  EXPECT_FALSE(needs("[:::::]Speech START"));
  EXPECT_FALSE(needs("[:::::]  Speech"));
}

// Each row is one rule (or one corner of a rule) of the space removal and the tag lowering.
TEST(RealignTextTest, Rules) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[:::::] Speech START [:::::]\r\n", "[:::::]Speech START[:::::]\r\n"},
      {"[:::::] FILENAME: 0001.txt [:::::]", "[:::::]FILENAME:0001.txt[:::::]"},
      {"[:::::] HEADER: 12 [:::::]", "[:::::]HEADER: 12[:::::]"},
      {"[:::::] LINECOUNT: 3 [:::::]", "[:::::]LINECOUNT: 3[:::::]"},
      {"[LINE: 0001] Hello", "[LINE:0001]Hello"},
      {"x</ N>y", "x</n>y"},
      {"x</N>y", "x</n>y"},
      {"x</n>y", "x</n>y"},
      {"x< /N>y", "x< /N>y"},
      {"]  a", "] a"},     // two spaces behind "]": only the first goes
      {"a   [", "a  ["},   // three spaces in front of "[": only the last goes
      {"[ab ", "[ab "},    // a space that ends the text stays
      {"[aE: ", "[aE: "},  // no byte behind the space: it stays
      {"[plain text, no patterns]", "[plain text, no patterns]"},
      {"a]  [", "a] ["},  // the byte behind a dropped space is copied untested
  };
  for (const Case& c : cases) EXPECT_EQ(realigned(c.in), c.out) << c.in;
}

// The joiner keeps the space behind "FILENAME:" before a name like 0001.txt, so the name
// stays at byte 17 of its line, and cuts the text behind the first end marker.
TEST(RealignTextTest, PieceJoinerVariant) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[:::::] FILENAME: 0001.txt [:::::]", "[:::::]FILENAME: 0001.txt[:::::]"},
      {"[:::::] FILENAME: /a/b/c.txt [:::::]", "[:::::]FILENAME:/a/b/c.txt[:::::]"},
      {"[LINE: 0001] x", "[LINE:0001]x"},
      {"[abc [ XSXSX]\r\ntail", "[abc[XSXSX]"},
      {"[abc[XNXNX]</N>", "[abc[XNXNX]"},
      {"[a</N>[ XNXNX]", "[a</n>[XNXNX]"},
      {" [a", " [a"},  // a piece that begins with a space keeps it
  };
  for (const Case& c : cases)
    EXPECT_EQ(realigned(c.in, RealignVariant::kPieceJoiner), c.out) << c.in;
  EXPECT_EQ(realigned("[abc [ XSXSX]"), "[abc[ XSXSX]")
      << "the conversion's variant leaves markers alone";
}

}  // namespace
