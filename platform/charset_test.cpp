// The character set conversions: UTF-8 shapes, and UTF-8 into a game's set, with the first
// character the set cannot hold found.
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
}

}  // namespace
