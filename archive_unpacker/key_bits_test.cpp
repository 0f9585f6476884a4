#include "archive_unpacker/key_bits.h"

#include <gtest/gtest.h>

#include "archive_unpacker/archive_layout.h"
#include "archive_unpacker/location_names.h"
#include "platform/reporter.h"
#include "tests/support/archive_unpacker_fixture.h"

namespace archive {
namespace {

using testutil::buildArchive;
using testutil::Bytes;

// The bit registers run most significant bit first; a reversed order would still round
// trip, so the order is pinned on single bits.
TEST(KeyBitsTest, BitsRunMostSignificantFirstAndRoundTrip) {
  KeyBits bits;
  byteToBits(bits, 0x80);
  EXPECT_EQ(bits.dataBits, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
  byteToBits(bits, 0x05);
  EXPECT_EQ(bits.dataBits, (std::array<int, 8>{0, 0, 0, 0, 0, 1, 0, 1}));
  for (int value = 0; value < 256; ++value) {
    byteToBits(bits, value);
    EXPECT_EQ(bitsToByte(bits), value);
  }
}

// Against an independent control: decoding must equal XOR with the key for every key and
// stored byte, leave the key registers alone, and undo itself.
TEST(KeyBitsTest, DecodeByteIsXorWithTheKeyForEveryPair) {
  for (int key = 0; key < 256; ++key) {
    KeyBits bits;
    byteToBits(bits, key);
    saveKeyBits(bits);
    const std::array<int, 8> keyBits = bits.keyBits;
    for (int stored = 0; stored < 256; ++stored) {
      unsigned char decoded = decodeByte(bits, static_cast<unsigned char>(stored));
      ASSERT_EQ(decoded, stored ^ key) << "key " << key << " stored " << stored;
      ASSERT_EQ(decodeByte(bits, decoded), stored);
    }
    EXPECT_EQ(bits.keyBits, keyBits);
  }
}

ArchiveFacts namesOf(const devtools::SampleArchivePlan& plan, const Bytes& bytes) {
  ArchiveFacts state;
  platform::ReportLog reports;
  parseLocations(bytes, state, reports);
  EXPECT_TRUE(reports.problems().empty());
  byteToBits(state.bits, plan.key);
  saveKeyBits(state.bits);
  copyLocationNames(bytes, state);
  return state;
}

ArchiveFacts namesOf(const devtools::SampleArchivePlan& plan) {
  return namesOf(plan, buildArchive(plan));
}

std::string row(const ArchiveFacts& state, int r) {
  return std::string(reinterpret_cast<const char*>(state.locationNames[r].data()),
                     locationNameLength(state, r));
}

// Keys 0 and 255 and ordinary keys give the names back for their recorded length: a stored
// byte equal to the key decodes to a zero byte that stays inside the name, and an empty
// name stays empty.
TEST(LocationNamesTest, DecodeWithTheKeyForTheirRecordedLength) {
  const std::string withZero("m\0p", 3);
  for (int key : {0, 255, 0x5A, 0x61}) {
    devtools::SampleArchivePlan plan;
    plan.key = static_cast<unsigned char>(key);
    plan.firstLocationName = "Mythos";
    plan.locationNames[2] = withZero;
    plan.locationNames[3] = "";
    const Bytes bytes = buildArchive(plan);
    ArchiveFacts state = namesOf(plan, bytes);
    ASSERT_EQ(state.locationCount, 10) << key;
    EXPECT_EQ(bytes[state.locationTable.start[2] + 5], key);
    EXPECT_EQ(row(state, 0), "Mythos") << key;
    EXPECT_EQ(row(state, 1), "system") << key;
    EXPECT_EQ(row(state, 3), withZero) << key;
    EXPECT_EQ(row(state, 4), "") << key;
    EXPECT_EQ(row(state, 10), "interface") << key;
  }
}

// Only the first eight bytes of Location 1's name are decoded: a twelve-byte name shows its
// last four bytes as stored.
TEST(LocationNamesTest, FirstLocationDecodesOnlyItsFirstEightBytes) {
  devtools::SampleArchivePlan plan;
  plan.key = 0x20;
  plan.firstLocationName = "ABCDEFGHijkl";
  ArchiveFacts state = namesOf(plan);
  ASSERT_EQ(state.firstLocation.nameLength, 12);
  std::string stored = "ijkl";
  for (char& c : stored) c = static_cast<char>(c ^ 0x20);
  EXPECT_EQ(row(state, 0), "ABCDEFGH" + stored);

  plan.firstLocationName = "Short";
  EXPECT_EQ(row(namesOf(plan), 0), "Short");
}

// A location name longer than its 255-byte row is clipped to the row, not copied past it.
TEST(LocationNamesTest, NamesLongerThanTheRowAreClipped) {
  devtools::SampleArchivePlan plan;
  plan.locationNames[0] = std::string(300, 'n');
  plan.locationNames[2] = std::string(255, 'm');
  ArchiveFacts state = namesOf(plan);
  ASSERT_EQ(state.locationCount, 10);
  EXPECT_EQ(state.locationTable.nameLength[0], 300);
  EXPECT_EQ(row(state, 1), std::string(255, 'n'));
  EXPECT_EQ(row(state, 3), std::string(255, 'm'));
  EXPECT_EQ(row(state, 2), "d2d");
}

}  // namespace
}  // namespace archive
