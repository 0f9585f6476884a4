// The joiner's re-alignment variant (shared with the speech core), checked on the patterns
// where it differs from the text-to-SPC re-alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech_core/realign.h"

namespace joiner {
namespace {

std::string realigned(std::string text, speech::RealignVariant variant) {
  std::vector<unsigned char> bytes(text.begin(), text.end());
  std::size_t size = speech::realignText(bytes.data(), bytes.size(), variant);
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

struct Case {
  const char* what;
  std::string in;
  std::string joiner;   // the piece joiner's result
  std::string general;  // the text-to-SPC result of the same text
};

// Catches a variant that drops the space in front of a FILENAME value (its name would then
// start a byte early), keeps other spaces behind "E:", misses or mangles an end marker,
// keeps bytes behind it, or loses a piece's leading space.
TEST(JoinerRealignTest, DiffersFromTheGeneralRulesOnlyWhereItShould) {
  const Case cases[] = {
      {"FILENAME value with a dot six bytes behind the colon", "[:::::] FILENAME: 0001.txt [:::::]",
       "[:::::]FILENAME: 0001.txt[:::::]", "[:::::]FILENAME:0001.txt[:::::]"},
      {"record line: the space behind \"[LINE:\" goes in both", "[LINE: 0001] hi", "[LINE:0001]hi",
       "[LINE:0001]hi"},
      {"full path: no dot at colon + 6", "FILENAME: C:\\a\\b.txt", "FILENAME:C:\\a\\b.txt",
       "FILENAME:C:\\a\\b.txt"},
      {"colon + 6 outside the text drops the space", "NAME: ab", "NAME:ab", "NAME:ab"},
      {"spaced next marker closed up, cut behind it", "text [ XNXNX]\r\n", "text[XNXNX]",
       "text[ XNXNX]\r\n"},
      {"spaced stop marker at the very end", "ab[ XSXSX]", "ab[XSXSX]", "ab[ XSXSX]"},
      {"the first marker ends the text", "a[XSXSX]b[XNXNX]c", "a[XSXSX]", "a[XSXSX]b[XNXNX]c"},
      {"tags in front of the marker lowered", "</ N>x[XNXNX]tail", "</n>x[XNXNX]",
       "</n>x[XNXNX]tail"},
      {"a broken marker is text", "a[ XNXN]b", "a[ XNXN]b", "a[ XNXN]b"},
      {"a leading space stays", " [:::::] x", " [:::::]x", " [:::::]x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(realigned(c.in, speech::RealignVariant::kPieceJoiner), c.joiner) << c.what;
    EXPECT_EQ(realigned(c.in, speech::RealignVariant::kSpeechText), c.general) << c.what;
  }
}

}  // namespace
}  // namespace joiner
