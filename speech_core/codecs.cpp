/*
 * Converts numbers between bytes, decimal digits and an integer. bytesToNumber and digitsToNumber
 * leave their result in the register, where numberToDigits picks it up; numberToBytes takes its
 * value as an argument and leaves the register alone.
 */
#include "speech_core/codecs.h"

namespace speech {

void bytesToNumber(NumberCodec& codec, int b0, int b1, int b2, int b3) {
  // Shifted as unsigned, so that a top byte of 0x80 or more does not overflow a signed integer.
  std::uint32_t value =
      static_cast<std::uint32_t>(b0 & 0xFF) | static_cast<std::uint32_t>(b1 & 0xFF) << 8 |
      static_cast<std::uint32_t>(b2 & 0xFF) << 16 | static_cast<std::uint32_t>(b3 & 0xFF) << 24;
  codec.numberRegister = static_cast<std::int32_t>(value);
}

void numberToDigits(NumberCodec& codec) {
  std::int32_t v = codec.numberRegister;
  // Remainders keep the sign, so a negative number gives no digit above 0 and the range check
  // below writes '0'.
  std::int32_t digits[4] = {(v % 10000) / 1000, (v % 1000) / 100, (v % 100) / 10, v % 10};
  for (int i = 0; i < 4; ++i)
    codec.fieldBuffer[i] =
        static_cast<unsigned char>('0' + (digits[i] >= 1 && digits[i] <= 9 ? digits[i] : 0));
}

void digitsToNumber(NumberCodec& codec) {
  int leading = 0;
  for (int i = 0; i < 4; ++i) {
    unsigned char c = codec.fieldBuffer[i];
    if (c >= '0' && c <= '9') {
      codec.fieldBuffer[i] = static_cast<unsigned char>(c - '0');
      // Grows only while no non-digit came before: "12x4" gives 12, though its 4 is still replaced
      // in place.
      if (leading == i) leading = i + 1;
    }
  }
  std::int32_t value = 0;
  for (int i = 0; i < leading; ++i) value = value * 10 + codec.fieldBuffer[i];
  codec.numberRegister = value;
}

void numberToBytes(NumberCodec& codec, std::int32_t value) {
  codec.fieldBuffer[0] = static_cast<unsigned char>(value & 0xFF);
  codec.fieldBuffer[1] = static_cast<unsigned char>((value / 256) & 0xFF);
  codec.fieldBuffer[2] = 0;
  codec.fieldBuffer[3] = 0;
}

}  // namespace speech
