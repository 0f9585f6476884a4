#include "tools/sample_archive.h"

#include <gtest/gtest.h>

#include "tests/support/testutil.h"

namespace devtools {
namespace {

using testutil::Bytes;

// The builder's layout, written out by hand: head, key, Location 1, the chained locations
// with their lengths, one d2d entry with its keyed name and its words.
TEST(SampleArchiveTest, LaysOutRecordsByteForByte) {
  SampleArchivePlan plan;
  plan.key = 0x01;
  plan.firstLocationName = "AB";
  plan.locationNames[0] = "c";
  plan.locationNames[1] = "dd";
  plan.chainedLocations = 2;
  plan.d2dMembers = {{"xy", {'Q'}}};
  Bytes archiveBytes;
  SampleArchiveLayout layout;
  std::string error;
  ASSERT_TRUE(buildSampleArchive(plan, archiveBytes, layout, error)) << error;

  Bytes expected = testutil::bytesOf("MythQuilterDAT");
  const Bytes plain(16, 0xA5);
  auto append = [&](std::initializer_list<unsigned char> bytes) {
    expected.insert(expected.end(), bytes);
  };
  append({0x01});
  append({2, 0, 0, 0, 'A' ^ 1, 'B' ^ 1, 16, 0, 0, 0});
  expected.insert(expected.end(), plain.begin(), plain.end());
  append({1, 0, 0, 0, 'c' ^ 1, 16, 0, 0, 0});
  expected.insert(expected.end(), plain.begin(), plain.end());
  append({2, 0, 0, 0, 'd' ^ 1, 'd' ^ 1, 19, 0, 0, 0});
  append({2, 0, 0, 0, 'x' ^ 1, 'y' ^ 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'Q'});
  EXPECT_EQ(archiveBytes, expected);

  EXPECT_EQ(layout.firstLocation, 15);
  EXPECT_EQ(layout.chainedStarts, (std::vector<std::int64_t>{41, 66, 95}));
  EXPECT_EQ(layout.d2dWalkStart, 72);
  EXPECT_EQ(layout.d2dEntries, (std::vector<std::int64_t>{76}));
  EXPECT_TRUE(checkSampleArchive(archiveBytes, layout, error)) << error;
}

// A first member whose name the entry scan cannot find, or members for a location that is
// not laid out, are refused rather than written into an archive the unpacker misreads.
TEST(SampleArchiveTest, RefusesLayoutsTheUnpackerWouldMisread) {
  SampleArchivePlan plan;
  plan.key = 'k';
  plan.d2dMembers = {{"kk", {'x'}}};
  Bytes archiveBytes;
  SampleArchiveLayout layout;
  std::string error;
  ASSERT_TRUE(buildSampleArchive(plan, archiveBytes, layout, error)) << error;
  EXPECT_FALSE(checkSampleArchive(archiveBytes, layout, error));
  EXPECT_NE(error.find("the first d2d member"), std::string::npos) << error;

  plan.d2dMembers = {};
  plan.spcMembers = {{"s", {'x'}}};
  plan.chainedLocations = 4;
  EXPECT_FALSE(buildSampleArchive(plan, archiveBytes, layout, error));
}

}  // namespace
}  // namespace devtools
