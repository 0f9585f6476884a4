// Extraction through whole Decode runs on generated archives: what is written, what is
// refused, and what the boxes and pictures show.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive_unpacker/archive_file.h"
#include "datsieve/decode_run.h"
#include "tests/support/archive_unpacker_fixture.h"
#include "tests/support/datsieve_fixture.h"
#include "tests/support/testutil.h"

namespace datsieve {
namespace {

using testutil::buildArchive;
using testutil::Bytes;
using testutil::bytesOf;
using testutil::listFolder;
using testutil::putField;
using testutil::readFile;
using testutil::RunRecorder;
using Lines = std::vector<std::string>;

class ExtractionTest : public ::testing::Test {
 protected:
  // Writes the archive and performs a whole run on it, recorded afresh.
  void run(const Bytes& archiveBytes) {
    ASSERT_TRUE(testutil::writeFile("MythQuilter.dat", archiveBytes));
    recorder = RunRecorder{};
    requestDecode(status);
    performRun(state, status, recorder.host());
  }
  static devtools::SampleMember member(const std::string& name, const std::string& bytes) {
    return {name, bytesOf(bytes)};
  }

  testutil::TempFolder scratch;
  archive::ArchiveFacts state;
  DecodeStatus status;
  RunRecorder recorder;
};

// Refused names are reported together in one box at the end, nothing is written for them,
// nothing appears outside d2d/ and spc/, and the members around them are written.
TEST_F(ExtractionTest, RefusedNamesAreReportedTogetherAndNotWritten) {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {member("good1", "one"),
                     member("..", "x"),
                     member("a:b", "x"),
                     member("tab\there", "x"),
                     member("x\\y", "x"),
                     member("a/b", "x"),
                     member("", "x"),
                     member(std::string("n\0l", 3), "x"),
                     member(std::string(252, 'L'), "x"),
                     member("good2", "two")};
  plan.spcMembers = {member("0001.spc", "speech"), member(".", "x")};
  run(buildArchive(plan));

  EXPECT_EQ(listFolder("."), (std::vector<std::string>{"MythQuilter.dat", "d2d", "spc"}));
  EXPECT_EQ(listFolder("d2d"), (std::vector<std::string>{"good1", "good2"}));
  EXPECT_EQ(readFile("d2d/good2"), bytesOf("two"));
  EXPECT_EQ(readFile("spc/0001.spc"), bytesOf("speech"));
  EXPECT_EQ(listFolder("spc"), (std::vector<std::string>{"0001.spc"}));
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].first, "Decode");
  EXPECT_EQ(recorder.icons, std::vector{platform::MessageIcon::kError});
  EXPECT_EQ(recorder.decodeReports().size(), 9u);
  for (const std::string& report : recorder.decodeReports())
    EXPECT_NE(report.find("refused"), std::string::npos) << report;
  EXPECT_NE(
      recorder.messages[0].second.find("name \"n\\x00l\" refused: the name holds a zero byte"),
      std::string::npos);
  EXPECT_EQ(recorder.quitRequests, 0);
}

// The first entry lies within 500 positions of the walk start: the 500th position is
// found, one further is not, and the pass then ends with a report instead of scanning on.
TEST_F(ExtractionTest, FirstEntryWindowHas500Positions) {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {member("inside", "d")};
  plan.spcMembers = {member("inside.spc", "s")};
  plan.entryLeadIn = Bytes(495, 0);
  devtools::SampleArchiveLayout layout;
  run(buildArchive(plan, layout));
  EXPECT_EQ(layout.d2dEntries[0], layout.d2dWalkStart + 499);
  EXPECT_EQ(readFile("d2d/inside"), bytesOf("d"));
  EXPECT_EQ(readFile("spc/inside.spc"), bytesOf("s"));
  EXPECT_TRUE(recorder.messages.empty());

  std::filesystem::remove_all("d2d");
  std::filesystem::remove_all("spc");
  plan.entryLeadIn = Bytes(496, 0);
  run(buildArchive(plan, layout));
  EXPECT_TRUE(listFolder("d2d").empty());
  EXPECT_TRUE(listFolder("spc").empty());
  const Lines reports = recorder.decodeReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "MythQuilter.dat: d2d entry at position " +
                            std::to_string(layout.d2dWalkStart) +
                            " (Location 3): no entry starts within 500 bytes; the layout is not "
                            "recognised; the archive is damaged or incomplete; copy it from the "
                            "game again");
}

// An entry whose data would run past the end of the archive, or whose length is negative,
// ends its pass with a report; entries before it are written, the other pass goes on.
TEST_F(ExtractionTest, EntryRunningPastTheArchiveEndsItsPass) {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {member("a", "aaa"), member("b", "bbb"), member("c", "ccc")};
  plan.spcMembers = {member("s.spc", "sss")};
  devtools::SampleArchiveLayout layout;
  Bytes base = buildArchive(plan, layout);
  const std::int64_t storedField = layout.d2dEntries[1] + 4 + 1 + 4;
  for (std::uint32_t stored : {0x7FFFFFF0u, 0xFFFFFFFFu}) {
    std::filesystem::remove_all("d2d");
    Bytes bytes = base;
    putField(bytes, storedField, stored);
    run(bytes);
    EXPECT_EQ(listFolder("d2d"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(readFile("spc/s.spc"), bytesOf("sss"));
    const Lines reports = recorder.decodeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("d2d entry at position " + std::to_string(layout.d2dEntries[1]) +
                              " (Location 3): its lengths do not fit the archive; the members "
                              "from there on are not extracted; the archive is damaged or "
                              "incomplete; copy it from the game again"),
              std::string::npos);
  }
}

// A chain that ends before a member location: with fewer than 2 chained locations there
// is no Location 3 for the d2d members, with fewer than 5 no Location 6 for the spc
// members. The missing pass must be reported, not skipped silently (a bound off by one on
// the location count walks a location that is not there and writes nothing), and a pass
// whose location is there must run.
TEST_F(ExtractionTest, ChainEndingBeforeAMemberLocationIsReported) {
  const std::string damaged = "; the archive is damaged or incomplete; copy it from the game again";
  const std::string noD2d = "MythQuilter.dat: no Location 3, which holds the d2d members" + damaged;
  const std::string noSpc = "MythQuilter.dat: no Location 6, which holds the spc members" + damaged;
  struct Case {
    int chained;
    Lines d2d;
    Lines spc;
    Lines reports;
  } cases[] = {
      {1, {}, {}, {noD2d, noSpc}},
      {2, {"d"}, {}, {noSpc}},
      {4, {"d"}, {}, {noSpc}},
      {5, {"d"}, {"s.spc"}, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("d2d");
    std::filesystem::remove_all("spc");
    devtools::SampleArchivePlan plan;
    plan.chainedLocations = c.chained;
    if (!c.d2d.empty()) plan.d2dMembers = {member("d", "dd")};
    if (!c.spc.empty()) plan.spcMembers = {member("s.spc", "ss")};
    run(buildArchive(plan));
    EXPECT_EQ(state.locationCount, c.chained);
    EXPECT_EQ(recorder.decodeReports(), c.reports) << c.chained << " chained locations";
    EXPECT_EQ(listFolder("d2d"), c.d2d) << c.chained << " chained locations";
    EXPECT_EQ(listFolder("spc"), c.spc) << c.chained << " chained locations";
  }
}

// A member that does not inflate: its code in a "Compression" box, its compressed bytes in
// ErrorFile (the last failure's), no spc file for it, every other member written, and the
// quit asked for once, after the run and its report box.
TEST_F(ExtractionTest, FailedInflationIsReportedDumpedAndEndsTheProgram) {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {member("d", "dd")};
  plan.spcMembers = {member("s1.spc", "one"), member("s2.spc", "two"), member("s3.spc", "three"),
                     member("s4.spc", "four")};
  devtools::SampleArchiveLayout layout;
  Bytes bytes = buildArchive(plan, layout);
  auto dataOf = [&](int i) { return layout.spcEntries[i] + 16 + 6; };
  bytes[dataOf(1)] = 0;  // a zlib header must not begin with 0
  bytes[dataOf(3)] = 0;
  run(bytes);

  EXPECT_EQ(listFolder("spc"), (std::vector<std::string>{"s1.spc", "s3.spc"}));
  EXPECT_EQ(readFile("spc/s3.spc"), bytesOf("three"));
  EXPECT_EQ(readFile("d2d/d"), bytesOf("dd"));
  Bytes lastFailed(
      bytes.begin() + dataOf(3),
      bytes.begin() + dataOf(3) + static_cast<std::int64_t>(layout.spcStored[3].size()));
  EXPECT_EQ(readFile("ErrorFile"), lastFailed);

  ASSERT_EQ(recorder.messages.size(), 3u);
  EXPECT_EQ(recorder.messages[0], (std::pair<std::string, std::string>{"Compression", "-3"}));
  EXPECT_EQ(recorder.messages[1], (std::pair<std::string, std::string>{"Compression", "-3"}));
  EXPECT_EQ(recorder.messages[2].first, "Decode");
  auto notInflated = [](const std::string& member) {
    return testutil::shownPath(member) +
           ": not written: the member does not inflate (zlib code -3); the archive is damaged or "
           "incomplete; copy it from the game again";
  };
  EXPECT_EQ(recorder.messages[2].second,
            notInflated("spc/s2.spc") + "\n" + notInflated("spc/s4.spc"));
  EXPECT_EQ(recorder.quitRequests, 1);
  ASSERT_GE(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events.rbegin()[2], "repaint");
  EXPECT_EQ(recorder.events.rbegin()[1], "box Decode");
  EXPECT_EQ(recorder.events.back(), "quit");
  // Each entry, failed or not, is shown once: two phase repaints, five entries, the end.
  EXPECT_EQ(recorder.pictures.size(), 8u);
}

// The inflate buffer holds exactly 20,000,000 bytes: such a member is written whole, one
// byte more fails as zlib reports it, and nothing of it is written.
TEST_F(ExtractionTest, InflateBufferLimitIs20000000Bytes) {
  devtools::SampleArchivePlan plan;
  Bytes fits(archive::kInflateBufferSize);
  for (std::size_t i = 0; i < fits.size(); ++i) fits[i] = static_cast<unsigned char>(i % 251);
  Bytes over = fits;
  over.push_back(7);
  plan.spcMembers = {{"fits.spc", fits}, {"over.spc", over}};
  run(buildArchive(plan));
  EXPECT_EQ(readFile("spc/fits.spc"), fits);
  EXPECT_FALSE(std::filesystem::exists("spc/over.spc"));
  ASSERT_GE(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], (std::pair<std::string, std::string>{"Compression", "-5"}));
}

// Existing folders are reused: files of other names stay, a file of an entry's name is
// replaced, an empty member gives an empty file, and of two entries with one name the
// later wins. No temporary files are left behind.
TEST_F(ExtractionTest, OutputFoldersAreReusedAndFilesReplacedWhole) {
  std::filesystem::create_directory("d2d");
  ASSERT_TRUE(testutil::writeFile("d2d/other", "keep"));
  ASSERT_TRUE(testutil::writeFile("d2d/zero", "old contents"));
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {member("same", "first"), member("zero", ""), member("same", "second")};
  run(buildArchive(plan));
  EXPECT_EQ(listFolder("d2d"), (std::vector<std::string>{"other", "same", "zero"}));
  EXPECT_EQ(readFile("d2d/other"), bytesOf("keep"));
  EXPECT_EQ(readFile("d2d/same"), bytesOf("second"));
  EXPECT_EQ(readFile("d2d/zero"), Bytes{});
}

// A file where an output folder must go is named as such; the other folder's members are
// still written.
TEST_F(ExtractionTest, BlockedOutputFolderIsReported) {
  ASSERT_TRUE(testutil::writeFile("d2d", "a file where the folder belongs"));
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {member("d", "dd")};
  plan.spcMembers = {member("s.spc", "ss")};
  run(buildArchive(plan));
  EXPECT_EQ(readFile("spc/s.spc"), bytesOf("ss"));
  EXPECT_EQ(readFile("d2d"), bytesOf("a file where the folder belongs"));
  const Lines reports = recorder.decodeReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "d2d: a file named \"d2d\" stands where the folder d2d must go; rename or move it");
}

}  // namespace
}  // namespace datsieve
