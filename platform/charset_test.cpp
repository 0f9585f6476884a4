// The character set conversions: UTF-8 shapes, UTF-8 into a game's set with the first
// character the set cannot hold found, and back with the first byte that does not decode
// found; each name meaning the same set on every system.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Utf8Shape;

TEST(CharsetTest, Utf8Shapes) {
  struct Case {
    std::string bytes;
    Utf8Shape shape;
  };
  const Case cases[] = {
      {"plain", Utf8Shape::kAscii},
      {"Caf\xC3\xA9", Utf8Shape::kUtf8},
      {"Caf\xE9", Utf8Shape::kNotUtf8},           // Windows-1252
      {"\xE2\x82\xAC 5", Utf8Shape::kUtf8},       // the euro sign
      {"\xC3", Utf8Shape::kNotUtf8},              // cut short
      {"\xC0\xAF", Utf8Shape::kNotUtf8},          // overlong
      {"\xED\xA0\x80", Utf8Shape::kNotUtf8},      // a surrogate
      {"\xB0\xA1\xB0\xA2", Utf8Shape::kNotUtf8},  // CP949 Hangul
  };
  for (const Case& c : cases) EXPECT_EQ(platform::utf8Shape(c.bytes), c.shape) << c.bytes;
  std::size_t length = 0;
  EXPECT_EQ(platform::firstUtf8Sequence("ab\xE9x\xC3\xA9", length), 4u);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(platform::firstNonUtf8Byte("ab\xC3\xA9\xE9"), 4u);
  EXPECT_EQ(platform::firstNonUtf8Byte("a plain line of text\xC3"), 20u);
  EXPECT_EQ(platform::firstNonUtf8Byte("Caf\xC3\xA9 \xF0\x9F\x98\x80"), std::string::npos);
}

TEST(CharsetTest, ConvertsIntoTheNamedSetAndFindsWhatItCannotHold) {
  std::string out, error;
  std::size_t badAt = 0;
  ASSERT_TRUE(platform::convertFromUtf8("CP1252", "Caf\xC3\xA9 \xE2\x82\xAC", out, badAt, error))
      << error;
  EXPECT_EQ(out, "Caf\xE9 \x80");
  out.clear();
  EXPECT_FALSE(platform::convertFromUtf8("CP1252", "ok \xE4\xB8\x80 no", out, badAt, error));
  EXPECT_EQ(badAt, 3u) << "the CJK character is the first that Windows-1252 cannot hold";
  out.clear();
  ASSERT_TRUE(platform::convertFromUtf8("CP949", "\xEA\xB0\x80", out, badAt, error)) << error;
  EXPECT_EQ(out, "\xB0\xA1");
  EXPECT_FALSE(platform::convertFromUtf8("NO-SUCH-SET", "x", out, badAt, error));
  EXPECT_EQ(badAt, std::string::npos);
  EXPECT_NE(error.find("\"NO-SUCH-SET\" is not known"), std::string::npos) << error;
  EXPECT_TRUE(platform::charsetKnown("windows-1252", error));
  EXPECT_TRUE(platform::isUtf8Charset("utf8"));
  EXPECT_FALSE(platform::isUtf8Charset("CP1252"));
  // Shift_JIS is Windows' code page 932 everywhere: 0x5C is the backslash.
  out.clear();
  ASSERT_TRUE(platform::convertFromUtf8("SHIFT_JIS", "\\\xE3\x81\x82", out, badAt, error));
  EXPECT_EQ(out, "\x5C\x82\xA0");
  // iconv's //TRANSLIT would write "?" for what the set cannot hold.
  EXPECT_FALSE(platform::charsetKnown("CP1252//TRANSLIT", error));
}

TEST(CharsetTest, ReadsTheNamedSetUpToTheFirstByteThatDoesNotDecode) {
  struct Case {
    const char* charset;
    std::string bytes;
    std::string text;   // what decodes
    std::size_t badAt;  // npos when all of it
  };
  const std::size_t all = std::string::npos;
  const Case cases[] = {
      {"CP1252", "Caf\xE9", "Caf\xC3\xA9", all},
      {"windows-1252", "\x80 5", "\xE2\x82\xAC 5", all},
      {"CP949", "\xB0\xA1", "\xEA\xB0\x80", all},
      {"CP949", "ab\xB0", "ab", 2},  // cut short
      {"CP932", "\x82\xA0", "\xE3\x81\x82", all},
      {"SHIFT_JIS", "\x82\xA0\x5C~", "\xE3\x81\x82\\~", all},
      {"sjis", "a\x82 b", "a", 1},  // no second byte of a pair
      {"UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9", all},
      {"utf8", "ok\xC3", "ok", 2},
      {"UTF-8", "\xED\xA0\x80", "", 0},  // a surrogate
      {"CP1252", "", "", all},
  };
  for (const Case& c : cases) {
    std::string out = "kept:", error;
    std::size_t badAt = 0;
    EXPECT_EQ(platform::convertToUtf8(c.charset, c.bytes, out, badAt, error), c.badAt == all)
        << c.charset << " " << c.bytes;
    EXPECT_EQ(out, "kept:" + c.text) << c.charset << " " << c.bytes;
    EXPECT_EQ(badAt, c.badAt) << c.charset << " " << c.bytes;
  }
  std::string out, error;
  std::size_t badAt = 0;
  EXPECT_FALSE(platform::convertToUtf8("CP949", "\xB0", out, badAt, error));
  EXPECT_EQ(error, "the byte 0xB0 begins no whole character of CP949");
  EXPECT_FALSE(platform::convertToUtf8("NO-SUCH-SET", "x", out, badAt, error));
  EXPECT_EQ(badAt, std::string::npos);
  EXPECT_NE(error.find("\"NO-SUCH-SET\" is not known"), std::string::npos) << error;
}

}  // namespace
