// The entries of an SPC file: what each holds, the comments on its tags, and the refusal of
// bytes that no character set was named for.
#include "po_exchange/spc_export.h"

#include <gtest/gtest.h>

#include "po_exchange/game_text.h"
#include "tests/support/speech_files.h"

namespace {

using testutil::Bytes;

struct Exported {
  bool ok = false;
  std::vector<po::PoEntry> entries;
  std::string refusal;
};

Exported exportOf(const Bytes& spc, std::string_view charset,
                  const std::vector<std::string>* translations = nullptr) {
  Exported out;
  const speech::SpcLayout layout = speech::readSpcLayout(spc.data(), spc.size());
  out.ok = po::appendSpcEntries("t.spc", spc.data(), layout, charset, translations, out.entries,
                                out.refusal);
  return out;
}

const Bytes kSpc = testutil::spcFile(3, 5,
                                     {{1, "Welcome"},
                                      {2, "The ferry</n>Do not"},
                                      {3, ""},
                                      {4, "Caf\xE9 \x8F\x01"},
                                      {5, "line\r\nbreak"}});

// Catches an entry for an empty record, a context, reference or msgid that is not the
// record's, text lost around CR LF, and a byte the set cannot show that is not a token.
TEST(SpcExportTest, OneEntryForEachRecordWithText) {
  const Exported out = exportOf(kSpc, "CP1252");
  ASSERT_TRUE(out.ok) << out.refusal;
  ASSERT_EQ(out.entries.size(), 4u);
  const char* const contexts[] = {"t.spc:0001", "t.spc:0002", "t.spc:0004", "t.spc:0005"};
  const char* const ids[] = {"Welcome", "The ferry</n>Do not", "Caf\xC3\xA9 <0x8F><0x01>",
                             "line\r\nbreak"};
  for (std::size_t i = 0; i < out.entries.size(); ++i) {
    const po::PoEntry& entry = out.entries[i];
    EXPECT_EQ(entry.context, contexts[i]);
    EXPECT_EQ(entry.references, std::vector<std::string>{contexts[i]});
    EXPECT_EQ(entry.id, ids[i]);
    EXPECT_EQ(entry.translation(), "");
    EXPECT_FALSE(entry.fuzzy());
  }
  EXPECT_TRUE(out.entries[0].extractedComments.empty());
  EXPECT_EQ(out.entries[1].extractedComments,
            (std::vector<std::string>{"</n> is a line break in the game",
                                      "keep every <...> tag as it stands"}));
  EXPECT_EQ(out.entries[2].extractedComments,
            (std::vector<std::string>{"<0x8F> stands for the byte 0x8F, which the character set "
                                      "cannot show; so does each other <0x..> token for its byte",
                                      "keep every <...> tag as it stands"}));
}

// Catches a guess at the character set: without one, a byte above 0x7F is refused with
// the record, the byte, and the sets to name; with --from-text, so is one of a translation.
TEST(SpcExportTest, BytesAboveAsciiNeedACharacterSet) {
  const Exported refused = exportOf(kSpc, po::kAsciiCharset);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.refusal.rfind("[LINE:0004] holds the byte 0xE9, which is not ASCII: ", 0), 0u)
      << refused.refusal;
  EXPECT_NE(refused.refusal.find("--charset CP1252 (Western Europe), CP1251 (Cyrillic), CP949 "
                                 "(Korean), SHIFT_JIS (Japanese)"),
            std::string::npos)
      << refused.refusal;

  const Bytes ascii = testutil::spcFile(0, 2, {{1, "Hello"}, {2, "Bye"}});
  const std::vector<std::string> translations = {"Gr\xFC\xDF", ""};
  const Exported translated = exportOf(ascii, po::kAsciiCharset, &translations);
  EXPECT_FALSE(translated.ok);
  EXPECT_EQ(translated.refusal.rfind(
                "the translated text of [LINE:0001] holds the byte 0xFC, which is not ASCII", 0),
            0u)
      << translated.refusal;

  const Exported german = exportOf(ascii, "CP1252", &translations);
  ASSERT_TRUE(german.ok) << german.refusal;
  EXPECT_EQ(german.entries[0].translation(), "Gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(german.entries[1].translation(), "");
}

// Catches a comment that misses a tag, names one that is not there, or takes a "<" that no
// ">" closes on its line for a tag.
TEST(SpcExportTest, TagComments) {
  const std::string lineBreak = "</n> is a line break in the game";
  const std::string keep = "keep every <...> tag as it stands";
  const std::string byte01 = "<0x01> stands for the byte 0x01, which the character set cannot show";
  const struct {
    const char* text;
    std::vector<std::string> comments;
  } cases[] = {
      {"plain text", {}},
      {"a</n>b</n>", {lineBreak, keep}},
      {"<0x01><0x01>", {byte01, keep}},
      {"x<0x01>y</n>", {lineBreak, byte01, keep}},
      {"[Gate] opens <b>", {keep}},
      {"a <\n> b", {}},
      {"1 < 2", {}},
      {"<<0x01>", {byte01, keep}},
  };
  for (const auto& c : cases) EXPECT_EQ(po::tagComments(c.text), c.comments) << c.text;
}

TEST(SpcExportTest, NamesOfRecordsAndPoFiles) {
  EXPECT_EQ(po::lineTag(2), "[LINE:0002]");
  EXPECT_EQ(po::lineTag(12345), "[LINE:12345]");
  const char* const names[][2] = {{"0001.spc", "0001.po"},
                                  {"A.SPC", "A.po"},
                                  {"intro", "intro.po"},
                                  {"x.spc.bin", "x.spc.bin.po"},
                                  {".spc", ".spc.po"}};
  for (const auto& name : names) EXPECT_EQ(po::poNameOf(name[0]), name[1]) << name[0];
}

}  // namespace
