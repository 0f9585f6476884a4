// Name decoding with the archive's key byte, done bit by bit in two eight-bit registers.
//
// Key set-up (byteToBits of the key, then saveKeyBits) must come before any decodeByte;
// decodeByte leaves keyBits alone, so one set-up serves a whole run. decodeByte(stored)
// equals stored XOR key for every stored byte and key byte.
#pragma once

#include "archive_unpacker/archive_facts.h"

namespace archive {

// dataBits = the bits of `value` (0..255), most significant first.
void byteToBits(KeyBits& bits, int value);

// keyBits = dataBits.
void saveKeyBits(KeyBits& bits);

// Each dataBits entry becomes 0 where it equals the keyBits entry and 1 where it differs.
void compareBits(KeyBits& bits);

// The value 0..255 that dataBits make.
int bitsToByte(const KeyBits& bits);

// The decoded value of one stored name byte; overwrites dataBits.
unsigned char decodeByte(KeyBits& bits, unsigned char stored);

}  // namespace archive
