// How a text was saved: byte order marks, UTF-16, and line ends other than CR LF.
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/names.h"

namespace {

using namespace std::string_literals;
using platform::LineEnd;
using platform::TextEncoding;

const unsigned char* bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Catches a UTF-16 text taken for the game's bytes (with or without a mark, either byte
// order), a UTF-8 mark that is missed or confused with UTF-16, and game text with a stray
// zero byte or a run of zeros refused as UTF-16.
TEST(DetectEncodingTest, TellsMarksAndUtf16FromTheGamesBytes) {
  struct Case {
    std::string text;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"[:::::]Speech START[:::::]\r\n", TextEncoding::kPlain},
      {"\x81\x40\xE9 text", TextEncoding::kPlain},
      {"", TextEncoding::kPlain},
      {"\xFF", TextEncoding::kPlain},
      {"ab\0cd\0ef"s, TextEncoding::kPlain},         // a few zeros are no UTF-16
      {"\0\0\0\0\0\0\0\0a"s, TextEncoding::kPlain},  // nor is a run of them
      {"\xEF\xBB\xBF[:::::]", TextEncoding::kUtf8Bom},
      {"\xEF\xBB", TextEncoding::kPlain},
      {"\xFF\xFE[\0:\0"s, TextEncoding::kUtf16},
      {"\xFE\xFF\0[\0:"s, TextEncoding::kUtf16},
      {"\xFF\xFE", TextEncoding::kUtf16},
      {"[\0:\0:\0:\0S\0p\0"s, TextEncoding::kUtf16},  // little-endian, no mark
      {"\0[\0:\0:\0:\0S\0p"s, TextEncoding::kUtf16},  // big-endian, no mark
      {"[\0:\0\x81\x40\x81\x40:\0"s, TextEncoding::kUtf16},
      {"[\0:\0\x81\x40\x81\x40"s, TextEncoding::kPlain},  // half is not most
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::detectEncoding(bytes(c.text), c.text.size()), c.encoding)
        << platform::printableName(c.text);
}

// Only the first 4096 bytes count: catches a test that reads a whole large text.
TEST(DetectEncodingTest, LooksAtTheStartOnly) {
  std::string text(4096, 'a');
  for (std::size_t i = 0; i < 3 * 4096; ++i) text += i % 2 ? '\0' : 'a';
  EXPECT_EQ(platform::detectEncoding(bytes(text), text.size()), TextEncoding::kPlain);
  EXPECT_EQ(platform::detectEncoding(bytes(text) + 4096, text.size() - 4096), TextEncoding::kUtf16);
}

// Catches a CR LF taken for a CR alone (or the reverse), and a later line end deciding.
TEST(FirstLineEndTest, IsTheKindOfTheFirstLineEnd) {
  struct Case {
    std::string text;
    LineEnd end;
  };
  const Case cases[] = {
      {"[:::::]Speech START[:::::]\r\nx\n", LineEnd::kCrLf},
      {"[:::::]Speech START[:::::]\nx\r\n", LineEnd::kLf},
      {"[:::::]Speech START[:::::]\rx\r\n", LineEnd::kCr},
      {"ab\r", LineEnd::kCr},
      {"\n\r", LineEnd::kLf},
      {"no line end", LineEnd::kNone},
      {"", LineEnd::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::firstLineEnd(bytes(c.text), c.text.size()), c.end)
        << platform::printableName(c.text);
}

// Catches a CR LF that becomes two line ends, a line end left alone, and other bytes
// (zeros included) that change.
TEST(WithCrLfLineEndsTest, MakesEveryLineEndCrLf) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"\n\n\r\r", "\r\n\r\n\r\n\r\n"},
      {"\r\r\n\n", "\r\n\r\n\r\n"},
      {"x\0\xE9"s, "x\0\xE9"s},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> out = platform::withCrLfLineEnds(bytes(c.in), c.in.size());
    EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << platform::printableName(c.in);
  }
}

}  // namespace
