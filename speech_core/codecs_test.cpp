// The four codecs against the documented values, including their odd corners: the 16-bit
// cap, digits converted in place, negative values.
#include "speech_core/codecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using speech::NumberCodec;

std::string fieldOf(const NumberCodec& codec) {
  return std::string(reinterpret_cast<const char*>(codec.fieldBuffer), 4);
}

TEST(BytesToNumberTest, LittleEndianSigned) {
  NumberCodec codec;
  speech::bytesToNumber(codec, 0x34, 0x12, 0, 0);
  EXPECT_EQ(codec.numberRegister, 4660);
  speech::bytesToNumber(codec, 0xFF, 0xFF, 0xFF, 0xFF);
  EXPECT_EQ(codec.numberRegister, -1);
  speech::bytesToNumber(codec, 0x100 + 1, -255, 0, 0);  // each argument taken modulo 256
  EXPECT_EQ(codec.numberRegister, 1 + 1 * 256);
}

TEST(NumberToDigitsTest, LastFourDigitsOrZeros) {
  struct Case {
    std::int32_t value;
    const char* digits;
  };
  for (const Case& c : {Case{0, "0000"}, Case{7, "0007"}, Case{42, "0042"}, Case{9999, "9999"},
                        Case{10000, "0000"}, Case{12345, "2345"}, Case{-5, "0000"}}) {
    NumberCodec codec;
    codec.numberRegister = c.value;
    speech::numberToDigits(codec);
    EXPECT_EQ(fieldOf(codec), c.digits) << c.value;
  }
}

// Catches a parser that stops converting at the first non-digit, or counts digits past it.
TEST(DigitsToNumberTest, LeadingRunCountsEveryDigitConverted) {
  struct Case {
    std::string field;
    std::int32_t value;
    std::string after;
  };
  const Case cases[] = {
      {"0042", 42, std::string("\0\0\4\2", 4)},
      {std::string("42\0\0", 4), 42, std::string("\4\2\0\0", 4)},
      {"4a2b", 4, std::string("\4a\2b", 4)},
      {"a123", 0, std::string("a\1\2\3", 4)},
      {"9999", 9999, std::string("\t\t\t\t", 4)},
  };
  for (const Case& c : cases) {
    NumberCodec codec;
    ASSERT_EQ(c.field.size(), sizeof codec.fieldBuffer);
    std::memcpy(codec.fieldBuffer, c.field.data(), sizeof codec.fieldBuffer);
    speech::digitsToNumber(codec);
    EXPECT_EQ(codec.numberRegister, c.value) << c.field;
    EXPECT_EQ(fieldOf(codec), c.after) << c.field;
    speech::digitsToNumber(codec);  // no digit characters are left for a second call
    EXPECT_EQ(codec.numberRegister, 0) << c.field;
  }
}

TEST(NumberToBytesTest, SixteenBitCap) {
  struct Case {
    std::int32_t value;
    unsigned char bytes[4];
  };
  for (const Case& c : {Case{4660, {0x34, 0x12, 0, 0}}, Case{65535, {0xFF, 0xFF, 0, 0}},
                        Case{65536, {0, 0, 0, 0}}, Case{70000, {0x70, 0x11, 0, 0}}}) {
    NumberCodec codec;
    speech::numberToBytes(codec, c.value);
    EXPECT_EQ(fieldOf(codec), std::string(reinterpret_cast<const char*>(c.bytes), 4)) << c.value;
  }
}

}  // namespace
