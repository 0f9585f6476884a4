// Field and digit codecs: the one register and the one four-byte field through which every
// number of the speech files passes.
//
// A caller puts its input into the codec (or passes it as an argument), calls, and copies
// the result out before the next call overwrites it.
#pragma once

#include <cstdint>

namespace speech {

struct NumberCodec {
  std::int32_t numberRegister = 0;
  unsigned char fieldBuffer[4] = {0, 0, 0, 0};
};

// numberRegister = b0 + b1*256 + b2*65536 + b3*16777216, each byte taken modulo 256
// (a top byte with its high bit set gives a negative value).
void bytesToNumber(NumberCodec& codec, int b0, int b1, int b2, int b3);

// fieldBuffer = the last four decimal digits of numberRegister, with leading zeros;
// a negative value gives "0000".
void numberToDigits(NumberCodec& codec);

// numberRegister = the value of the leading run of digit characters (up to four) in
// fieldBuffer. Every digit character in fieldBuffer is replaced by its value 0..9 in place.
void digitsToNumber(NumberCodec& codec);

// fieldBuffer = value modulo 65536 as four little-endian bytes; bytes 2 and 3 are 0.
void numberToBytes(NumberCodec& codec, std::int32_t value);

}  // namespace speech
