#include "archive_unpacker/archive_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive_unpacker/archive_file.h"
#include "platform/reporter.h"
#include "tests/support/archive_unpacker_fixture.h"
#include "tests/support/testutil.h"

namespace archive {
namespace {

using platform::ReportLog;
using testutil::buildArchive;
using testutil::Bytes;
using testutil::putField;
using Messages = std::vector<std::string>;

constexpr platform::Severity kError = platform::Severity::kError;

ArchiveFacts parsed(const Bytes& bytes, ReportLog& reports) {
  ArchiveFacts state;
  parseLocations(bytes, state, reports);
  return state;
}

// Fields are signed little-endian: a set top bit must give a negative value, and a field
// that reaches past the buffer must not be read at all.
TEST(ReadFieldTest, SignedLittleEndianAndOnlyInsideTheBuffer) {
  struct Case {
    Bytes bytes;
    std::int64_t at;
    bool readable;
    std::int32_t value;
  } cases[] = {
      {{0x01, 0x02, 0x03, 0x04}, 0, true, 0x04030201},
      {{0xFF, 0xFF, 0xFF, 0xFF}, 0, true, -1},
      {{0x00, 0x00, 0x00, 0x80}, 0, true, INT32_MIN},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 0, true, INT32_MAX},
      {{0x09, 0x01, 0x00, 0x00, 0x00}, 1, true, 1},
      {{0x01, 0x02, 0x03, 0x04}, 1, false, 0},
      {{0x01, 0x02, 0x03, 0x04}, -1, false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(readField(c.bytes, c.at, value), c.readable) << "at " << c.at;
    if (c.readable) {
      EXPECT_EQ(value, c.value) << "at " << c.at;
    }
  }
}

// The record-start test looks at p, p + 4 and p + 5, and never past the buffer's end.
TEST(RecordStartTest, NeedsThreeNonZeroBytesInsideTheBuffer) {
  EXPECT_TRUE(passesRecordStart(Bytes{1, 0, 0, 0, 1, 1}, 0));
  EXPECT_FALSE(passesRecordStart(Bytes{0, 9, 9, 9, 1, 1}, 0));
  EXPECT_FALSE(passesRecordStart(Bytes{1, 9, 9, 9, 0, 1}, 0));
  EXPECT_FALSE(passesRecordStart(Bytes{1, 9, 9, 9, 1, 0}, 0));
  EXPECT_FALSE(passesRecordStart(Bytes{1, 0, 0, 0, 1}, 0));
  EXPECT_FALSE(passesRecordStart(Bytes{1, 0, 0, 0, 1, 1}, -1));
  EXPECT_EQ(findRecordStart(Bytes{0, 0, 1, 0, 0, 0, 1, 1}, 0, 3), 2);
  EXPECT_EQ(findRecordStart(Bytes{0, 0, 1, 0, 0, 0, 1, 1}, 0, 2), -1);
}

// The first-record scan covers exactly offsets 15..499 and skips filler that fails the
// test, whether zero or not.
TEST(ParseLocationsTest, FirstRecordScanCoversOffsets15To499) {
  struct Case {
    Bytes filler;
    std::int64_t expected;  // 0: not found
  } cases[] = {
      {{}, 15},
      {Bytes(484, 0), 499},
      {Bytes(485, 0), 0},
      {{7, 7, 7}, 18},
  };
  for (const Case& c : cases) {
    devtools::SampleArchivePlan plan;
    plan.filler = c.filler;
    devtools::SampleArchiveLayout layout;
    ReportLog reports;
    ArchiveFacts state = parsed(buildArchive(plan, layout), reports);
    EXPECT_EQ(state.firstLocation.position, c.expected) << "filler " << c.filler.size();
    if (c.expected != 0) {
      EXPECT_EQ(state.firstLocation.nameLength, 11);
      EXPECT_EQ(state.locationCount, 10);
      EXPECT_TRUE(reports.problems().empty());
    } else {
      EXPECT_EQ(state.locationCount, 0);
      EXPECT_EQ(reports.messages(kError),
                Messages{"MythQuilter.dat: no location starts between offsets 15 and 499; the "
                         "archive is damaged or incomplete; copy it from the game again"});
      EXPECT_EQ(reports.problems().size(), 1u);
    }
  }
}

// The chain walk records every location where the builder put it and stops quietly at a
// start equal to the archive's size.
TEST(ParseLocationsTest, ChainEndingAtTheLastByteIsRecordedWhole) {
  for (int chained : {10, 3}) {
    devtools::SampleArchivePlan plan;
    plan.chainedLocations = chained;
    devtools::SampleArchiveLayout layout;
    Bytes bytes = buildArchive(plan, layout);
    ReportLog reports;
    ArchiveFacts state = parsed(bytes, reports);
    EXPECT_EQ(state.locationCount, chained);
    for (int i = 0; i <= chained; ++i)
      EXPECT_EQ(state.locationTable.start[i], layout.chainedStarts[i]);
    EXPECT_EQ(state.locationTable.start[chained], static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(state.locationTable.nameLength[2], 3);  // "map"
    EXPECT_TRUE(reports.problems().empty());
  }
}

// A negative contentLength is added as it stands; a start of 0 or less ends the walk
// quietly, computed without 32-bit overflow.
TEST(ParseLocationsTest, NegativeContentLengthEndsTheWalkAtItsStart) {
  devtools::SampleArchivePlan plan;
  devtools::SampleArchiveLayout layout;
  Bytes base = buildArchive(plan, layout);
  const std::int64_t s2 = layout.chainedStarts[2];
  const std::int64_t contentField = s2 + 4 + 3;
  for (std::int64_t content : {-(s2 + 8 + 3), static_cast<std::int64_t>(INT32_MIN)}) {
    Bytes bytes = base;
    putField(bytes, contentField, static_cast<std::uint32_t>(content));
    ReportLog reports;
    ArchiveFacts state = parsed(bytes, reports);
    EXPECT_EQ(state.locationCount, 3);
    EXPECT_EQ(state.locationTable.contentLength[2], content);
    EXPECT_EQ(state.locationTable.start[3], s2 + 8 + 3 + content);
    EXPECT_TRUE(reports.problems().empty());
  }
}

// A location whose name or content runs past the end of the archive is not recorded: the
// walk ends there with a report instead of reading outside the archive.
TEST(ParseLocationsTest, LocationRunningPastTheEndEndsTheWalkWithAReport) {
  devtools::SampleArchivePlan plan;
  devtools::SampleArchiveLayout layout;
  Bytes base = buildArchive(plan, layout);

  Bytes cut(base.begin(), base.begin() + layout.chainedStarts[5] + 12);
  ReportLog reports;
  ArchiveFacts state = parsed(cut, reports);
  EXPECT_EQ(state.locationCount, 5);
  EXPECT_EQ(reports.messages(kError), Messages{"MythQuilter.dat: Location 7 at position " +
                                               std::to_string(layout.chainedStarts[5]) +
                                               " runs past the end of the archive; the archive "
                                               "is damaged or incomplete; copy it from the game "
                                               "again"});
  EXPECT_EQ(reports.problems().size(), 1u);

  for (std::uint32_t nameLength : {0x7FFFFFFFu, 0xFFFFFFF0u}) {
    Bytes bytes = base;
    putField(bytes, layout.chainedStarts[0], nameLength);
    ReportLog badReports;
    ArchiveFacts bad = parsed(bytes, badReports);
    EXPECT_EQ(bad.locationCount, 0);
    EXPECT_EQ(badReports.problems().size(), 1u);
  }
}

// A later archive without a first record must not be walked from the positions that an
// earlier archive left behind.
TEST(ParseLocationsTest, MissingFirstRecordForgetsTheEarlierArchive) {
  devtools::SampleArchivePlan plan;
  ReportLog earlier;
  ArchiveFacts state = parsed(buildArchive(plan), earlier);
  ASSERT_EQ(state.locationCount, 10);
  ReportLog reports;
  parseLocations(Bytes(2000, 0), state, reports);
  EXPECT_EQ(state.locationCount, 0);
  EXPECT_EQ(state.firstLocation.position, 0);
  EXPECT_EQ(state.locationTable.start[0], 0);
  EXPECT_EQ(reports.problems().size(), 1u);
}

// An entry is read only when its name and data lie inside the archive and its lengths are
// not negative.
TEST(ReadEntryHeaderTest, RefusesEntriesThatDoNotFit) {
  Bytes entry = {2, 0, 0, 0, 'a', 'b', 1, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0, 'x', 'y', 'z'};
  EntryHeader header;
  ASSERT_TRUE(readEntryHeader(entry, 0, header));
  EXPECT_EQ(header.nameLength, 2);
  EXPECT_EQ(header.extraWord1, 1);
  EXPECT_EQ(header.storedLength, 3);
  EXPECT_EQ(header.extraWord2, 9);
  EXPECT_EQ(header.dataPosition(), 18);
  EXPECT_EQ(header.end(), 21);

  Bytes shortData(entry.begin(), entry.end() - 1);
  EXPECT_FALSE(readEntryHeader(shortData, 0, header));
  Bytes negativeData = entry;
  putField(negativeData, 10, 0xFFFFFFFFu);
  EXPECT_FALSE(readEntryHeader(negativeData, 0, header));
  Bytes hugeName = entry;
  putField(hugeName, 0, 0x7FFFFFFFu);
  EXPECT_FALSE(readEntryHeader(hugeName, 0, header));
}

TEST(KeyDigitsTest, CountsTheDecimalDigitsOfTheKey) {
  std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {255, 3}};
  for (auto [key, digits] : cases) EXPECT_EQ(keyDigitsFor(key), digits) << key;
}

// The archive steps work on MythQuilter.dat in the current folder: a fresh one per test.
class ArchiveFileTest : public ::testing::Test {
 protected:
  testutil::TempFolder scratch;
  ArchiveFacts state;
  platform::ByteBuffer bytes;
  ReportLog reports;
};

// A missing archive, a folder in its place, or one too short for its key byte is reported
// by name and reason, never read: each failing step shows the reason on the status and
// reports it once as an error, a short archive's with what to do about it.
TEST_F(ArchiveFileTest, UnusableArchivesAreReportedWithTheReason) {
  EXPECT_FALSE(measureArchive(state, reports));
  EXPECT_EQ(state.archiveSize, 0);
  const std::string missing =
      "MythQuilter.dat: cannot open: No such file or directory" + testutil::lookedIn();
  EXPECT_EQ(state.archiveProblem, missing);
  EXPECT_FALSE(readArchiveKey(state, reports));
  EXPECT_FALSE(loadArchive(state, bytes, reports));
  EXPECT_EQ(reports.messages(kError), (Messages{missing, missing, missing}));

  std::filesystem::create_directory("MythQuilter.dat");
  EXPECT_FALSE(readArchiveKey(state, reports));
  EXPECT_EQ(state.archiveProblem, "MythQuilter.dat: is a folder, not a file");
  EXPECT_EQ(reports.messages(kError).back(), state.archiveProblem);
  std::filesystem::remove("MythQuilter.dat");

  ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", Bytes(14, 1)));
  EXPECT_FALSE(measureArchive(state, reports));
  EXPECT_EQ(state.archiveSize, 14);
  EXPECT_EQ(state.archiveProblem,
            "MythQuilter.dat: too short to be an archive: 14 bytes, the key byte at offset 14 "
            "is missing");
  EXPECT_FALSE(readArchiveKey(state, reports));
  EXPECT_FALSE(loadArchive(state, bytes, reports));
  // The status keeps the reason; the message says what to do too.
  EXPECT_EQ(
      reports.messages(kError).back(),
      state.archiveProblem + "; the archive is damaged or incomplete; copy it from the game again");
  EXPECT_EQ(reports.problems().size(), 7u);

  ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", Bytes(15, 200)));
  EXPECT_TRUE(measureArchive(state, reports));
  EXPECT_TRUE(state.archiveProblem.empty());
  EXPECT_TRUE(readArchiveKey(state, reports));
  EXPECT_EQ(state.archiveKey, 200);
  EXPECT_EQ(state.keyDigits, 3);
  EXPECT_EQ(reports.problems().size(), 7u);
}

// An archive replaced after start-up is measured and read whole again, not cut to the
// size found at start-up.
TEST_F(ArchiveFileTest, EachReadMeasuresTheArchiveAfresh) {
  ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", Bytes(20, 0)));
  ASSERT_TRUE(measureArchive(state, reports));
  EXPECT_EQ(state.archiveSize, 20);

  Bytes larger(3000, 0);
  larger[14] = 7;
  larger[2999] = 0xEE;
  ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", larger));
  ASSERT_TRUE(readArchiveKey(state, reports));
  EXPECT_EQ(state.archiveSize, 3000);
  EXPECT_EQ(state.archiveKey, 7);
  EXPECT_EQ(state.keyDigits, 1);
  ASSERT_TRUE(loadArchive(state, bytes, reports));
  EXPECT_EQ(Bytes(bytes.data(), bytes.data() + bytes.size()), larger);
  EXPECT_TRUE(reports.problems().empty());
}

}  // namespace
}  // namespace archive
