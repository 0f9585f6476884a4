#include "archive_unpacker/unpack_bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "archive_unpacker/member_inflate.h"
#include "tests/support/archive_unpacker_fixture.h"
#include "tests/support/testutil.h"

namespace archive {
namespace {

using testutil::buildArchive;
using testutil::Bytes;
using testutil::bytesOf;
using Lines = std::vector<std::string>;

Bytes compressed(const Bytes& bytes) {
  uLongf size = ::compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  EXPECT_EQ(::compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
  out.resize(size);
  return out;
}

// Each stream is inflated as zlib's uncompress does it, the control: the same code and the
// same bytes. Catches a quicker decoder whose failures are mapped to other codes than
// zlib's (a stream cut short in its Adler-32 after filling the buffer is -5, not -3), or
// one that accepts what zlib refuses in the header or the Adler-32.
TEST(InflateMemberTest, GivesZlibsCodeAndBytesForEveryStream) {
  Bytes text;
  for (int i = 0; i < 3000; ++i) text.push_back(static_cast<unsigned char>("speech "[i % 7]));
  const Bytes good = compressed(text);
  auto changed = [&](std::size_t at, unsigned char value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // A header whose check bits are right, so that only what it says is wrong.
  auto withHeader = [&](unsigned char method, unsigned char flags) {
    Bytes bytes = changed(0, method);
    bytes[1] = flags;
    EXPECT_EQ((method * 256 + flags) % 31, 0);
    return bytes;
  };
  Bytes trailing = good;
  trailing.push_back(0x55);
  struct Case {
    const char* what;
    Bytes stream;
    std::size_t capacity;
  } cases[] = {
      {"whole", good, text.size() + 10},
      {"exactly the capacity", good, text.size()},
      {"one byte over the capacity", good, text.size() - 1},
      {"bytes after the stream", trailing, text.size()},
      {"empty member of zlib's", compressed({}), 4},
      {"nothing at all", {}, 4},
      {"header check broken", changed(1, static_cast<unsigned char>(good[1] + 1)), text.size()},
      {"not deflate", withHeader(0x79, 0x18), text.size()},
      {"window too large", withHeader(0x88, 0x1C), text.size()},
      {"preset dictionary flag", withHeader(0x78, 0xBB), text.size()},
      {"Adler-32 wrong", changed(good.size() - 1, static_cast<unsigned char>(good.back() ^ 1)),
       text.size()},
      {"cut in the Adler-32", Bytes(good.begin(), good.end() - 2), text.size() + 10},
      {"cut in the Adler-32, buffer full", Bytes(good.begin(), good.end() - 2), text.size()},
      {"cut in the data", Bytes(good.begin(), good.begin() + 8), text.size()},
  };
  for (const Case& c : cases) {
    Bytes expected(c.capacity + 1), got(c.capacity + 1);
    uLongf expectedSize = static_cast<uLongf>(c.capacity);
    const int expectedCode = ::uncompress(expected.data(), &expectedSize, c.stream.data(),
                                          static_cast<uLong>(c.stream.size()));
    std::size_t gotSize = 0;
    EXPECT_EQ(inflateMember(c.stream.data(), c.stream.size(), got.data(), c.capacity, gotSize),
              expectedCode)
        << c.what;
    if (expectedCode != Z_OK) continue;
    ASSERT_EQ(gotSize, expectedSize) << c.what;
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + gotSize, expected.begin())) << c.what;
  }
}

// Records what reaches it; takes the folders it is built with.
struct RecordingSink : MemberSink {
  explicit RecordingSink(MemberFolders offered = {}) : folders(offered) {}
  MemberFolders startMembers() override {
    ++starts;
    return folders;
  }
  void take(const ArchiveMember& member) override {
    taken.push_back(std::string(member.folder) + "/" + std::string(member.name) + " at " +
                    std::to_string(member.walkPosition) + " code " +
                    std::to_string(member.zlibCode) + ": " +
                    std::string(member.bytes.begin(), member.bytes.end()));
  }
  MemberFolders folders;
  int starts = 0;
  Lines taken;
};

// The bytes alone are unpacked: the members reach the sink in archive order under their
// decoded names, spc members inflated, with the walk positions the status display shows,
// and no file or folder is made. Catches a byte layer that still touches files, or hands
// over stored bytes for inflated ones.
TEST(UnpackArchiveBytesTest, HandsEveryMemberToTheSinkAndWritesNothing) {
  testutil::TempFolder scratch;
  devtools::SampleArchivePlan plan;
  plan.key = 0x3C;
  plan.d2dMembers = {{"map.d2d", bytesOf("stored")}, {"none.d2d", {}}};
  plan.spcMembers = {{"0001.spc", bytesOf("inflated text")}};
  devtools::SampleArchiveLayout layout;
  const Bytes bytes = buildArchive(plan, layout);
  ArchiveFacts state;
  RecordingSink sink;
  platform::ReportLog reports;
  ASSERT_TRUE(unpackArchiveBytes(bytes, state, sink, reports));
  EXPECT_EQ(
      sink.taken,
      (Lines{"d2d/map.d2d at " + std::to_string(layout.d2dWalkStart) + " code 0: stored",
             "d2d/none.d2d at " + std::to_string(layout.d2dEntries[1]) + " code 0: ",
             "spc/0001.spc at " + std::to_string(layout.spcWalkStart) + " code 0: inflated text"}));
  EXPECT_EQ(sink.starts, 1);
  EXPECT_TRUE(reports.problems().empty());
  EXPECT_EQ(state.archiveKey, 0x3C);
  EXPECT_TRUE(state.namesReady);
  EXPECT_TRUE(testutil::listFolder(".").empty());
}

// Bytes too short for the key byte: one error, and neither the sink nor the state hears of
// them. Catches a refusal that still starts the member walk.
TEST(UnpackArchiveBytesTest, TooShortBytesAreRefusedWithoutOutput) {
  ArchiveFacts state;
  RecordingSink sink;
  platform::ReportLog reports;
  EXPECT_FALSE(unpackArchiveBytes(Bytes(14, 1), state, sink, reports));
  EXPECT_EQ(reports.messages(platform::Severity::kError),
            Lines{"MythQuilter.dat: too short to be an archive: 14 bytes, the key byte at offset "
                  "14 is missing; the archive is damaged or incomplete; copy it from the game "
                  "again"});
  EXPECT_EQ(reports.problems().size(), 1u);
  EXPECT_EQ(sink.starts, 0);
  EXPECT_TRUE(sink.taken.empty());
  EXPECT_FALSE(state.namesReady);
}

// A folder the sink does not take is not walked: none of its members reach the sink and
// none of its problems are reported. Catches a walk that hands d2d members to a sink whose
// d2d folder could not be made (they would land in the current folder).
TEST(UnpackArchiveBytesTest, FolderNotTakenIsNotWalked) {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {{"kept.d2d", bytesOf("d")}, {"..", bytesOf("refused")}};
  plan.spcMembers = {{"s.spc", bytesOf("s")}};
  for (const MemberFolders folders : {MemberFolders{false, true}, MemberFolders{false, false}}) {
    ArchiveFacts state;
    RecordingSink sink(folders);
    platform::ReportLog reports;
    ASSERT_TRUE(unpackArchiveBytes(buildArchive(plan), state, sink, reports));
    EXPECT_EQ(sink.taken.size(), folders.spc ? 1u : 0u);
    EXPECT_TRUE(reports.problems().empty());
  }
}

}  // namespace
}  // namespace archive
