// PO files read for an import, their entries gathered by SPC file, and the texts they give
// an SPC file: what is applied, what is held back with a warning, and what is refused.
#include "po_exchange/spc_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "po_exchange/game_text.h"
#include "po_exchange/po_statistics.h"
#include "po_exchange/spc_export.h"
#include "po_exchange/translation_checks.h"
#include "speech_core/output_block.h"
#include "speech_core/spc_from_original.h"
#include "tests/support/speech_files.h"

namespace {

using testutil::Bytes;
using testutil::Line;

// The line of `text` (from 1) on which `needle` first stands.
std::size_t lineOf(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

std::string header(const std::string& extra = "") {
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"X-Game-Charset: CP1252\\n\"\n" +
         extra + "\n";
}

std::string entry(const std::string& context, const std::string& id, const std::string& str,
                  bool fuzzy = false) {
  return std::string(fuzzy ? "#, fuzzy\n" : "") + "msgctxt \"" + context + "\"\nmsgid \"" + id +
         "\"\nmsgstr \"" + str + "\"\n\n";
}

po::PoInput inputOf(const std::string& path, const std::string& text) {
  po::PoInput input;
  input.path = path;
  std::string problem;
  EXPECT_TRUE(po::readPoInput(text, input, problem)) << path << ": " << problem;
  return input;
}

// What the PO files give the SPC file `spc`, named "spc/t.spc" in messages.
struct Imported {
  bool ok = false;
  std::vector<std::string> texts;
  po::RecordTexts record;
  platform::ReportLog log;
  std::vector<std::string> errors() const { return log.messages(platform::Severity::kError); }
  std::vector<std::string> warnings() const { return log.messages(platform::Severity::kWarning); }
  std::vector<std::string> notes() const { return log.messages(platform::Severity::kNote); }
};

Imported importOf(const Bytes& spc, const std::vector<const po::PoInput*>& inputs,
                  bool check = false) {
  Imported out;
  const std::vector<po::SpcCoverage> covered = po::coverageOf(inputs);
  EXPECT_EQ(covered.size(), 1u);
  if (covered.size() != 1) return out;
  po::ImportSettings settings;
  settings.checkTranslations = check;
  settings.errorClosing = check ? "" : "; out/t.spc was not written";
  const speech::SpcLayout layout = speech::readSpcLayout(spc.data(), spc.size());
  out.ok = po::importTexts(covered[0], spc.data(), spc.size(), layout, "spc/t.spc", settings,
                           out.record, out.log);
  if (out.ok) out.texts.assign(out.record.texts.begin(), out.record.texts.end());
  EXPECT_EQ(out.ok, out.errors().empty());
  return out;
}

const Bytes kSpc = testutil::spcFile(1, 3, {{1, "Hello"}, {2, "Caf\xE9"}, {3, "Bye</n>now 2"}});

// Catches a translation not applied, or one applied that is fuzzy or empty, and a record
// without an entry that does not keep its text.
TEST(SpcImportTest, TranslatedEntriesAreApplied) {
  const std::string text = header() + entry("t.spc:0001", "Hello", "Hallo") +
                           entry("t.spc:0002", "Caf\xC3\xA9",
                                 "K\xC3\xA4"
                                 "ffchen",
                                 true) +
                           entry("t.spc:0003", "Bye</n>now 2", "");
  const po::PoInput input = inputOf("a.po", text);
  const Imported out = importOf(kSpc, {&input});
  ASSERT_TRUE(out.ok) << testing::PrintToString(out.errors());
  EXPECT_EQ(out.texts, (std::vector<std::string>{"Hallo", "Caf\xE9", "Bye</n>now 2"}));
  EXPECT_TRUE(out.log.problems().empty());

  const std::string lower = header() + entry("T.SPC:0002", "Caf\xC3\xA9",
                                             "K\xC3\xA4"
                                             "ffchen");
  const po::PoInput other = inputOf("b.po", lower);
  const po::PoInput rest = inputOf("a.po", header() + entry("t.spc:0001", "Hello", "Hallo"));
  const Imported both = importOf(kSpc, {&rest, &other});
  ASSERT_TRUE(both.ok) << testing::PrintToString(both.errors());
  EXPECT_EQ(both.texts[1],
            "K\xE4"
            "ffchen");
}

// Every entry that cannot go into the game is refused with its PO file and line, and the
// SPC file with it: catches a refusal that writes the rest, or names no line.
TEST(SpcImportTest, RefusalsNameTheFileAndLine) {
  const std::string good = header() + entry("t.spc:0001", "Hello", "Hallo");
  const struct {
    const char* what;
    std::string text;
    std::string second;  // a second PO file, or empty
    std::string file;    // where the error points
    std::string at;      // the text on the entry's first line
    std::string reason;
  } cases[] = {
      {"a character CP1252 lacks", good + entry("t.spc:0002", "Caf\xC3\xA9", "\xE6\x97\xA5"), "",
       "a.po", "msgctxt \"t.spc:0002\"", "the translation of t.spc:0002: "},
      {"a record over 65535 bytes",
       good + entry("t.spc:0003", "Bye</n>now 2", std::string(65536, 'x')), "", "a.po",
       "msgctxt \"t.spc:0003\"",
       "the translation of t.spc:0003 gives 65536 bytes; an SPC record holds at most 65535: "
       "shorten it"},
      {"a record the file lacks", good + entry("t.spc:0004", "Gone", "Weg"), "", "a.po",
       "msgctxt \"t.spc:0004\"", "the msgctxt \"t.spc:0004\" names a record that spc/t.spc lacks"},
      {"a record given twice", good, header() + entry("t.spc:0001", "Hello", "Servus"), "b.po",
       "msgctxt \"t.spc:0001\"", "t.spc:0001 is given a second time (first in a.po, line "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const po::PoInput first = inputOf("a.po", c.text);
    const po::PoInput second = inputOf("b.po", c.second.empty() ? header() : c.second);
    const Imported out = importOf(kSpc, {&first, &second});
    EXPECT_FALSE(out.ok);
    ASSERT_EQ(out.errors().size(), 1u) << testing::PrintToString(out.errors());
    const std::string error = out.errors()[0];
    const std::string& in = c.file == "a.po" ? c.text : c.second;
    EXPECT_EQ(
        error.rfind(c.file + ": line " + std::to_string(lineOf(in, c.at)) + ": " + c.reason, 0), 0u)
        << error;
    EXPECT_TRUE(error.ends_with("; out/t.spc was not written")) << error;
  }
}

// A PO file that is not one of spcpo's is refused as a whole, with its line: catches an
// entry without a record taken for one, and a header that import cannot read taken as ASCII.
TEST(SpcImportTest, PoFilesRefusedAsAWhole) {
  const struct {
    std::string text;
    std::string line;  // the text on the line named
    std::string reason;
  } cases[] = {
      {header() + "msgid \"unclosed\nmsgstr \"\"\n", "msgid \"unclosed", ""},
      {"msgid \"\"\nmsgstr \"X-Game-Charset: NO-SUCH-SET\\n\"\n", "msgid \"\"",
       "X-Game-Charset: the character set \"NO-SUCH-SET\" is not known here"},
      {header("\"X-Spc-Source: t.spc 9 bytes\\n\"\n"), "msgid \"\"",
       "X-Spc-Source \"t.spc 9 bytes\" is not \"<SPC file> <size> bytes crc32 <8 hex digits>\""},
      {header() + "msgid \"Hello\"\nmsgstr \"Hallo\"\n", "msgid \"Hello\"",
       "the entry has no msgctxt"},
      {header() + entry("Hello", "Hello", "Hallo"), "msgctxt \"Hello\"",
       "the msgctxt \"Hello\" is not \"<SPC file>:<line number>\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    po::PoInput input;
    std::string problem;
    EXPECT_FALSE(po::readPoInput(c.text, input, problem));
    EXPECT_EQ(problem.rfind("line " + std::to_string(lineOf(c.text, c.line)) + ": " + c.reason, 0),
              0u)
        << problem;
  }
}

// A PO file made from another version of the SPC file: catches a translation applied to a
// record whose text changed, a warning without its line or the way out, and a version
// note given once for each source line rather than once for the file.
TEST(SpcImportTest, EntriesMadeFromAnotherVersion) {
  const std::string text =
      header(
          "\"X-Spc-Source: t.spc 40 bytes crc32 00000000\\n\"\n\"X-Spc-Source: T.SPC 40 "
          "bytes crc32 00000000\\n\"\n") +
      entry("t.spc:0001", "Hullo", "Hallo") + entry("t.spc:0002", "Cafe", "") +
      entry("t.spc:0003", "Bye</n>now 2", "Tsch\xC3\xBCss</n>jetzt 2");
  const po::PoInput input = inputOf("a.po", text);
  const Imported out = importOf(kSpc, {&input});
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.texts, (std::vector<std::string>{"Hello", "Caf\xE9", "Tsch\xFCss</n>jetzt 2"}));
  ASSERT_EQ(out.warnings().size(), 1u) << testing::PrintToString(out.warnings());
  EXPECT_EQ(out.warnings()[0],
            "a.po: line " + std::to_string(lineOf(text, "msgctxt \"t.spc:0001\"")) +
                ": the msgid of t.spc:0001 is not the text of that record in spc/t.spc (the PO "
                "file was made from another version of it?); its translation is not applied: "
                "spcpo update carries translations onto a new export");
  ASSERT_EQ(out.notes().size(), 1u) << testing::PrintToString(out.notes());
  EXPECT_EQ(out.notes()[0].rfind("a.po: made from another version of t.spc (40 bytes, crc32 "
                                 "00000000; spc/t.spc has " +
                                     std::to_string(kSpc.size()) + " bytes, crc32 ",
                                 0),
            0u)
      << out.notes()[0];

  // A check names the untranslated entry made from another text too.
  const Imported checked = importOf(kSpc, {&input}, true);
  EXPECT_EQ(checked.warnings().size(), 2u) << testing::PrintToString(checked.warnings());
}

// A check puts each translation through the translation checks: catches a missing tag
// that does not fail the check, a finding only worth a look that does, and an import that
// writes a broken tag without a word.
TEST(SpcImportTest, CheckFindsWhatBreaksTheGame) {
  const std::string text = header() + entry("t.spc:0001", "Hello", "Hallo") +
                           entry("t.spc:0003", "Bye</n>now 2", "Tschau jetzt 2");
  const po::PoInput input = inputOf("a.po", text);
  const Imported imported = importOf(kSpc, {&input});
  EXPECT_TRUE(imported.ok) << "an import does not refuse a broken tag";
  ASSERT_EQ(imported.warnings().size(), 1u) << testing::PrintToString(imported.warnings());
  EXPECT_NE(imported.warnings()[0].find("t.spc:0003: the tag </n> of the source is missing"),
            std::string::npos)
      << imported.warnings()[0];
  EXPECT_EQ(imported.texts[2], "Tschau jetzt 2");
  const Imported checked = importOf(kSpc, {&input}, true);
  EXPECT_FALSE(checked.ok);
  ASSERT_FALSE(checked.errors().empty());
  EXPECT_EQ(
      checked.errors()[0].rfind(
          "a.po: line " + std::to_string(lineOf(text, "msgctxt \"t.spc:0003\"")) + ": t.spc:0003: ",
          0),
      0u)
      << checked.errors()[0];
  EXPECT_NE(checked.errors()[0].find("</n>"), std::string::npos) << checked.errors()[0];

  const std::string numbers = header() + entry("t.spc:0003", "Bye</n>now 2", "Tschau</n>jetzt");
  const po::PoInput other = inputOf("b.po", numbers);
  const Imported warned = importOf(kSpc, {&other}, true);
  EXPECT_TRUE(warned.ok) << testing::PrintToString(warned.errors());
  EXPECT_FALSE(warned.warnings().empty());
}

// Catches SPC files told apart by the case of their names, and coverage out of the order
// in which the files name them.
TEST(SpcImportTest, CoverageByFileInOrderOfNaming) {
  const po::PoInput first =
      inputOf("a.po", header("\"X-Spc-Source: b.spc 5 bytes crc32 00000000\\n\"\n") +
                          entry("a.spc:0001", "x", "") + entry("B.SPC:0002", "y", ""));
  const po::PoInput second = inputOf("b.po", header() + entry("A.spc:0003", "z", ""));
  const std::vector<po::SpcCoverage> covered = po::coverageOf({&first, &second});
  ASSERT_EQ(covered.size(), 2u);
  EXPECT_EQ(covered[0].name, "b.spc");
  EXPECT_EQ(covered[0].sources.size(), 1u);
  EXPECT_EQ(covered[0].entries.size(), 1u);
  EXPECT_EQ(covered[1].name, "a.spc");
  ASSERT_EQ(covered[1].entries.size(), 2u);
  EXPECT_EQ(covered[1].entries[1].from, &second);
  EXPECT_EQ(covered[1].entries[1].entry->lineNumber, 3u);
}

TEST(SpcImportTest, StatisticsCountAsToolsCount) {
  po::PoInput input;
  po::EntryCounts counts;
  std::string problem;
  ASSERT_TRUE(po::readPoInput(
      header() + entry("t.spc:0001", "Hello there", "Hallo") +
          entry("t.spc:0002", "Caf\xC3\xA9", "x", true) + entry("t.spc:0003", "Bye</n>now", "") +
          "#~ msgctxt \"t.spc:0009\"\n#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n",
      input, problem, &counts))
      << problem;
  EXPECT_EQ(counts.entries, 3u);
  EXPECT_EQ(counts.translated, 1u);
  EXPECT_EQ(counts.fuzzy, 1u);
  EXPECT_EQ(counts.untranslated, 1u);
  EXPECT_EQ(counts.words, po::countWords("Hello there") + po::countWords("Caf\xC3\xA9") +
                              po::countWords("Bye</n>now"));
}

// Text bytes weighted towards those with a meaning somewhere on the way: tags, the token
// shape, line ends, control bytes, and high bytes of every kind.
std::string randomText(std::mt19937& rng, std::size_t length) {
  static const std::vector<std::string> pieces = {"<",  ">",  "</n>", "<0x", "<0x41>", "\r\n",
                                                  "\r", "\n", "\t",   "\\",  "\"",     "%s"};
  std::string text;
  while (text.size() < length) {
    if (rng() % 3 == 0)
      text += pieces[rng() % pieces.size()];
    else
      text += static_cast<char>(rng() % 256);
  }
  return text;
}

// The round trip promise: an export written and read back as a PO file, imported with its
// entries untranslated or translated with their own msgids, gives back the original's
// bytes in every character set. Catches a byte lost, added or changed on any step.
TEST(SpcImportTest, ExportThenImportGivesBackTheOriginal) {
  std::mt19937 rng(20240611);
  for (const char* charset : {"CP1252", "CP949", "SHIFT_JIS", "UTF-8"}) {
    for (int n = 0; n < 25; ++n) {
      SCOPED_TRACE(std::string(charset) + " file " + std::to_string(n));
      std::vector<Line> lines(rng() % 30);
      const auto first = static_cast<std::uint32_t>(rng() % 60000);
      for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = {first + static_cast<std::uint32_t>(i),
                    rng() % 6 == 0 ? std::string() : randomText(rng, rng() % 80)};
      const Bytes spc = testutil::spcFile(static_cast<unsigned char>(rng()), 9, lines,
                                          rng() % 2 ? Bytes{1, 2, 3} : Bytes{});
      const speech::SpcLayout layout = speech::readSpcLayout(spc.data(), spc.size());
      po::PoFile file;
      po::HeaderFields fields;
      fields.gameCharset = charset;
      fields.sources.push_back(po::spcSourceOf("t.spc", spc.data(), spc.size()));
      file.entries.push_back(po::headerEntry(fields));
      std::string refusal;
      ASSERT_TRUE(po::appendSpcEntries("t.spc", spc.data(), layout, charset, nullptr, file.entries,
                                       refusal))
          << refusal;
      for (const bool translated : {false, true}) {
        if (translated)
          for (po::PoEntry& e : file.entries)
            if (!e.isHeader()) e.translations = {e.id};
        const po::PoInput input = inputOf("t.po", po::writePo(file));
        const Imported out = importOf(spc, {&input});
        ASSERT_TRUE(out.ok) << testing::PrintToString(out.errors());
        EXPECT_TRUE(out.log.problems().empty());
        speech::MemoryOutput built;
        std::string error;
        ASSERT_TRUE(built.begin(spc.size(), error));
        ASSERT_TRUE(
            speech::spcFromOriginal(spc.data(), spc.size(), layout, out.record.texts, built, error))
            << error;
        ASSERT_EQ(built.bytes(), std::string(spc.begin(), spc.end()))
            << "translated " << translated;
      }
    }
  }
}

}  // namespace
