/*
 * Splits a byte into eight ints of 0 or 1, marks where they differ from a saved set and folds the
 * marks back into a byte.
 */
#include "archive_unpacker/key_bits.h"

namespace archive {

void byteToBits(KeyBits& bits, int value) {
  int weight = 128;
  for (int& bit : bits.dataBits) {
    // 5 passes weights 128 to 8 as zeros, then 4 takes a 1 and leaves 1 for the last bit. A value
    // outside 0..255 fits no weight and gives eight zeros.
    if (weight <= value && value < 2 * weight) {
      bit = value / weight;
      value -= weight;
    } else {
      bit = 0;
    }
    weight /= 2;
  }
}

void saveKeyBits(KeyBits& bits) { bits.keyBits = bits.dataBits; }

void compareBits(KeyBits& bits) {
  for (std::size_t i = 0; i < bits.dataBits.size(); ++i)
    bits.dataBits[i] = bits.dataBits[i] == bits.keyBits[i] ? 0 : 1;
}

int bitsToByte(const KeyBits& bits) {
  int value = 0;
  for (int bit : bits.dataBits) value = value * 2 + bit;
  return value;
}

unsigned char decodeByte(KeyBits& bits, unsigned char stored) {
  byteToBits(bits, stored);
  compareBits(bits);
  return static_cast<unsigned char>(bitsToByte(bits) & 0xFF);
}

}  // namespace archive
