// Record contexts, the header's source lines, and the ordered work of a run.
#include "po_exchange/spc_po.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "po_exchange/ordered_work.h"
#include "po_exchange/po_header.h"

namespace {

// Catches a context that loses its leading zeros or a five-digit number, and a split that
// cuts at the first colon of a name, or takes what no export writes for a record.
TEST(RecordContextTest, WrittenAndSplit) {
  EXPECT_EQ(po::recordContext("0001.spc", 2), "0001.spc:0002");
  EXPECT_EQ(po::recordContext("a b.spc", 65535), "a b.spc:65535");
  const struct {
    const char* context;
    bool ok;
    const char* name;
    std::uint32_t line;
  } cases[] = {
      {"0001.spc:0002", true, "0001.spc", 2},
      {"a:b.spc:0010", true, "a:b.spc", 10},
      {"x.spc:65535", true, "x.spc", 65535},
      {"x.spc:65536", false, "", 0},
      {"x.spc:000001", false, "", 0},
      {"x.spc:12a4", false, "", 0},
      {"x.spc:", false, "", 0},
      {":0002", false, "", 0},
      {"0001.spc", false, "", 0},
      {"", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    std::string name = "unchanged";
    std::uint32_t line = 7;
    ASSERT_EQ(po::splitRecordContext(c.context, name, line), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(po::recordContext(name, line), c.context);
  }
}

// Catches a CRC other than zlib's, a value that cannot be read back (a name with spaces),
// and a line of another shape taken for a source.
TEST(SpcSourceTest, WrittenAndReadBack) {
  const std::string bytes = "123456789";
  const po::SpcSource source = po::spcSourceOf(
      "0001 final.spc", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EXPECT_EQ(po::spcSourceValue(source), "0001 final.spc 9 bytes crc32 cbf43926");
  po::SpcSource read;
  ASSERT_TRUE(po::readSpcSource(" 0001 final.spc 9 bytes crc32 CBF43926 ", read));
  EXPECT_EQ(read.name, "0001 final.spc");
  EXPECT_TRUE(read.sameFile(source));
  for (const char* value :
       {"0001.spc 9 bytes crc32 cbf4392", "0001.spc 9 bytes crc cbf43926",
        "0001.spc nine bytes crc32 cbf43926", "9 bytes crc32 cbf43926", "0001.spc", ""})
    EXPECT_FALSE(po::readSpcSource(value, read)) << value;
}

// Catches a header without a field that translation tools or msgfmt look for, a field out
// of gettext's order, or a time in it (an export run twice must give the same bytes).
TEST(HeaderTest, FieldsInOrder) {
  po::HeaderFields fields;
  fields.projectId = "0001";
  fields.language = "de";
  fields.gameCharset = "CP1252";
  fields.sources = {{"0001.spc", 174, 0x0a1b2c3d}, {"0002.spc", 80, 0xffffffff}};
  const po::PoEntry header = po::headerEntry(fields);
  EXPECT_TRUE(header.isHeader());
  ASSERT_EQ(header.translations.size(), 1u);
  EXPECT_EQ(header.translations[0],
            "Project-Id-Version: 0001\n"
            "PO-Revision-Date: \n"
            "Last-Translator: \n"
            "Language-Team: \n"
            "Language: de\n"
            "MIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=UTF-8\n"
            "Content-Transfer-Encoding: 8bit\n"
            "X-Game-Charset: CP1252\n"
            "X-Spc-Source: 0001.spc 174 bytes crc32 0a1b2c3d\n"
            "X-Spc-Source: 0002.spc 80 bytes crc32 ffffffff\n");
}

// Catches an item delivered out of order, twice, before its work is done, or work that
// runs further ahead of the deliveries than it may.
TEST(OrderedWorkTest, DeliversEachItemInOrderOnceDone) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5000}}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<bool>> done(count);
    std::vector<std::size_t> delivered;
    std::atomic<std::size_t> deliveredCount{0};
    std::atomic<std::size_t> furthest{0};
    po::runInOrder(
        count,
        [&](std::size_t i) {
          std::size_t ahead = i - deliveredCount.load();
          for (std::size_t seen = furthest.load(); ahead > seen;)
            if (furthest.compare_exchange_weak(seen, ahead)) break;
          done[i] = true;
        },
        [&](std::size_t i) {
          EXPECT_TRUE(done[i].load());
          delivered.push_back(i);
          deliveredCount = delivered.size();
        });
    ASSERT_EQ(delivered.size(), count);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(delivered[i], i);
    EXPECT_LT(furthest.load(), po::kWorkAhead);
  }
}

}  // namespace
