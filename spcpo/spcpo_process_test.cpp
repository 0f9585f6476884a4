// spcpo run as a process on folders of SPC and PO files: the files each command writes (and
// leaves), what it says on standard error and standard output, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "po_exchange/po_file.h"
#include "po_exchange/po_header.h"
#include "po_exchange/translation_checks.h"
#include "tests/support/program_fixture.h"
#include "tests/support/speech_files.h"
#include "tests/support/testutil.h"

namespace {

using namespace testutil;
namespace fs = std::filesystem;

// The sample's 0001.spc as records: HEADER 3, five records, "Café" in CP1252.
const std::vector<Line> kSample0001 = {{1, "Welcome to Lowmere, traveller."},
                                       {2, "The ferry leaves at dusk.</n>Do not be late."},
                                       {3, "I sell rope, lamps and dried fish."},
                                       {4, ""},
                                       {5, "Caf\xE9 au lait? We only have tea."}};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The line (from 1) where the entry of `context` begins in the PO file `text`: the line
// after the blank line in front of its msgctxt.
std::size_t entryLine(const std::string& text, const std::string& context) {
  const std::size_t at = text.find("msgctxt \"" + context + "\"");
  EXPECT_NE(at, std::string::npos) << context;
  const std::size_t blank = text.rfind("\n\n", at);
  return 3 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + blank, '\n'));
}

// The line of `text` (from 1) on which `needle` first stands.
std::size_t lineOf(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The program `name` as the PATH finds it; empty when it is not there.
std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    const fs::path candidate = fs::path(rest.substr(0, colon)) / name;
    std::error_code ignored;
    if (fs::is_regular_file(candidate, ignored)) return candidate.string();
    rest.erase(0, colon + 1);
  }
  return {};
}

class SpcpoTest : public ProgramTest {
 protected:
  static ProcessResult spcpo(const std::vector<std::string>& args) {
    return runProcess(SPCPO_PATH, "", args);
  }

  // `msgfmt --check` takes the PO file `path` with no more than the one warning about the
  // Language field, which an export leaves to the translator.
  static void expectMsgfmtAccepts(const fs::path& path) {
    static const std::string msgfmt = onPath("msgfmt");
    if (msgfmt.empty()) return;
#ifndef _WIN32
    setenv("LC_ALL", "C", 1);  // its messages in English, whatever the locale
#endif
    const ProcessResult result =
        runProcess(msgfmt, "", {"--check", "-o", "/dev/null", path.string()});
    EXPECT_EQ(result.status, 0) << path << "\n" << result.err;
    std::string rest;
    for (std::size_t at = 0; at < result.err.size();) {
      const std::size_t end = std::min(result.err.find('\n', at), result.err.size() - 1) + 1;
      const std::string line = result.err.substr(at, end - at);
      if (!has(line, "header field 'Language' still has the initial default value")) rest += line;
      at = end;
    }
    EXPECT_EQ(rest, "") << path;
  }

  // Reads the PO file `path`, lets `edit` change it, and writes it back.
  static void editPo(const fs::path& path, const std::function<void(po::PoFile&)>& edit) {
    po::PoFile file;
    po::PoProblem problem;
    ASSERT_TRUE(po::readPo(readText(path), file, problem)) << path << ": " << problem.reason;
    edit(file);
    ASSERT_TRUE(writeFile(path, po::writePo(file)));
  }

  // The entry of `context` in `file`.
  static po::PoEntry& entryOf(po::PoFile& file, const std::string& context) {
    for (po::PoEntry& entry : file.entries)
      if (entry.context == context) return entry;
    ADD_FAILURE() << "no entry " << context;
    return file.entries.front();
  }

  // The sample's SPC files in "spc", exported with CP1252 into "po".
  void exportSample() {
    copySample("spc", "spc");
    const ProcessResult result = spcpo({"export", "--charset", "CP1252", "spc", "po"});
    ASSERT_EQ(result.status, 0) << result.err;
  }
};

// Every malformed command line is refused with status 2 and a usage message, and writes
// nothing (ProgramTest::expectUsageErrors); without arguments the help goes to standard
// error with status 2, as a console program's does.
TEST_F(SpcpoTest, ArgumentErrorsGiveUsageAndStatus2) {
  expectUsageErrors(SPCPO_PATH, "spcpo",
                    {{"--bogus"},
                     {"translate", "spc", "po"},
                     {"export"},
                     {"export", "spc"},
                     {"export", "--charset", "NO-SUCH-SET", "spc", "po"},
                     {"export", "spc", "0001.txt"},
                     {"export", "--from-text", "no-such-folder", "spc", "po"},
                     {"import", "po", "spc"},
                     {"import", "--replace", "po", "spc", "out"},
                     {"import", "po", "spc", "spc"},
                     {"import", "po", "spc", "./spc/"},
                     {"check", "po"},
                     {"check", "--charset", "CP1252", "po", "spc"},
                     {"update", "po", "spc"},
                     {"update", "--from-text", "x", "po", "spc", "new"},
                     {"update", "po", "spc", "0001.txt"}});
  const ProcessResult bare = spcpo({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err.rfind("usage: spcpo ", 0), 0u) << bare.err;
  EXPECT_TRUE(has(bare.err, "COMMANDS:")) << bare.err;
}

// --help and --version answer on standard output (ProgramTest::expectHelpAndVersion).
TEST_F(SpcpoTest, HelpAndVersion) { expectHelpAndVersion(SPCPO_PATH, "spcpo"); }

// Progress shows only on a terminal and never with -q
// (ProgramTest::expectProgressOnlyOnATerminal).
TEST_F(SpcpoTest, ProgressOnlyOnATerminalAndNeverWithQ) {
  expectProgressOnlyOnATerminal(SPCPO_PATH, {"export", "--charset", "CP1252", ".", "po"},
                                copyOf("spc"));
}

// The sample exported with its character set: catches an entry for the empty record, a
// msgid not in UTF-8, a tag without its comment, a header without its sources, a header
// msgfmt complains of, and an export that differs from run to run (a time in it).
TEST_F(SpcpoTest, ExportWritesOnePoFileForEachSpcFile) {
  exportSample();
  EXPECT_EQ(listFolder("po"),
            (std::vector<std::string>{"0001.po", "0002.po", "0003.po", "0004.po"}));
  const Bytes spc = readFile("spc/0001.spc");
  ASSERT_EQ(spc, spcFile(3, 5, kSample0001));
  const std::string first = readText("po/0001.po");
  EXPECT_EQ(first,
            "msgid \"\"\n"
            "msgstr \"\"\n"
            "\"Project-Id-Version: 0001\\n\"\n"
            "\"PO-Revision-Date: \\n\"\n"
            "\"Last-Translator: \\n\"\n"
            "\"Language-Team: \\n\"\n"
            "\"Language: \\n\"\n"
            "\"MIME-Version: 1.0\\n\"\n"
            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"Content-Transfer-Encoding: 8bit\\n\"\n"
            "\"X-Game-Charset: CP1252\\n\"\n"
            "\"X-Spc-Source: " +
                po::spcSourceValue(po::spcSourceOf("0001.spc", spc.data(), spc.size())) +
                "\\n\"\n"
                "\n"
                "#: 0001.spc:0001\n"
                "msgctxt \"0001.spc:0001\"\n"
                "msgid \"Welcome to Lowmere, traveller.\"\n"
                "msgstr \"\"\n"
                "\n"
                "#. </n> is a line break in the game\n"
                "#. keep every <...> tag as it stands\n"
                "#: 0001.spc:0002\n"
                "msgctxt \"0001.spc:0002\"\n"
                "msgid \"The ferry leaves at dusk.</n>Do not be late.\"\n"
                "msgstr \"\"\n"
                "\n"
                "#: 0001.spc:0003\n"
                "msgctxt \"0001.spc:0003\"\n"
                "msgid \"I sell rope, lamps and dried fish.\"\n"
                "msgstr \"\"\n"
                "\n"
                "#: 0001.spc:0005\n"
                "msgctxt \"0001.spc:0005\"\n"
                "msgid \"Caf\xC3\xA9 au lait? We only have tea.\"\n"
                "msgstr \"\"\n");
  for (const std::string& name : listFolder("po")) expectMsgfmtAccepts(fs::path("po") / name);

  const auto before = folderContents("po");
  const ProcessResult again = spcpo({"-q", "export", "--charset", "CP1252", "spc", "po"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "spcpo: 4 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(folderContents("po"), before);
}

// Without --charset a text above ASCII is refused, never guessed: catches a file exported
// with its bytes read in some set, and a refusal without the record, the byte or the sets.
TEST_F(SpcpoTest, ExportRefusesBytesAboveAsciiWithoutACharset) {
  copySample("spc", "spc");
  const ProcessResult result = spcpo({"export", "spc", "po"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(
      has(result.err, "Error: " + shownPath("spc/0001.spc") +
                          ": [LINE:0005] holds the byte 0xE9, which is not ASCII: the game's texts "
                          "are in another character set; name it, e.g. --charset CP1252 (Western "
                          "Europe), CP1251 (Cyrillic), CP949 (Korean), SHIFT_JIS (Japanese), GBK "
                          "(Simplified Chinese), BIG5 (Traditional Chinese); the file was not "
                          "exported\n"))
      << result.err;
  EXPECT_TRUE(has(result.err,
                  "Error: " + shownPath("spc/0004.spc") + ": [LINE:0125] holds the byte 0xFC, "))
      << result.err;
  EXPECT_TRUE(result.err.ends_with("spcpo: 2 converted (0 with warnings), 2 failed\n"))
      << result.err;
  EXPECT_EQ(listFolder("po"), (std::vector<std::string>{"0002.po", "0003.po"}));
  EXPECT_TRUE(has(readText("po/0002.po"), "\"X-Game-Charset: ASCII\\n\""));

  // Run again with the set named: the two earlier exports hold no one's work and are
  // replaced (catches a run that refuses them as a translator's work); one that a translator
  // began is not.
  editPo("po/0003.po", [](po::PoFile& file) { file.entries[1].translations = {"Begun."}; });
  const std::string begun = readText("po/0003.po");
  const ProcessResult again = spcpo({"export", "--charset", "CP1252", "spc", "po"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "Note: " + shownPath("po/0002.po") +
                           ": replaced an earlier export that held no translation\nError: " +
                           shownPath("po/0003.po") +
                           ": not written: the file there holds other contents (a translator's "
                           "work?); spcpo update carries its translations onto a new export; "
                           "--replace keeps it as 0003.po.bak\n"
                           "spcpo: 3 converted (0 with warnings), 1 failed\n");
  EXPECT_TRUE(has(readText("po/0002.po"), "\"X-Game-Charset: CP1252\\n\""));
  EXPECT_EQ(readText("po/0003.po"), begun);
}

// A PO file of other contents under an output's name is a translator's work: catches one
// replaced unasked, and --replace that keeps no backup or says nothing of it.
TEST_F(SpcpoTest, EarlierPoFileIsNeverReplacedUnasked) {
  exportSample();
  editPo("po/0001.po",
         [](po::PoFile& file) { entryOf(file, "0001.spc:0001").translations = {"Willkommen."}; });
  const std::string translated = readText("po/0001.po");
  const ProcessResult left = spcpo({"export", "--charset", "CP1252", "spc", "po"});
  EXPECT_EQ(left.status, 1);
  EXPECT_EQ(left.err, "Error: " + shownPath("po/0001.po") +
                          ": not written: the file there holds other contents (a translator's "
                          "work?); spcpo update carries its translations onto a new export; "
                          "--replace keeps it as 0001.po.bak\n"
                          "spcpo: 3 converted (0 with warnings), 1 failed\n");
  EXPECT_EQ(readText("po/0001.po"), translated);

  const ProcessResult replaced = spcpo({"export", "--replace", "--charset", "CP1252", "spc", "po"});
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(replaced.err, "Note: " + shownPath("po/0001.po") +
                              ": the file there held other contents; they were kept as "
                              "0001.po.bak\n"
                              "spcpo: 4 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(readText("po/0001.po.bak"), translated);
  EXPECT_FALSE(has(readText("po/0001.po"), "Willkommen"));

  writeFile("all.po", "# my own notes\n");
  const ProcessResult single =
      spcpo({"export", "--charset", "CP1252", "--single", "all.po", "spc"});
  EXPECT_EQ(single.status, 1);
  EXPECT_TRUE(has(single.err, "Error: all.po: not written: the file there holds other contents"))
      << single.err;
  EXPECT_EQ(readText("all.po"), "# my own notes\n");
}

// SPC files of every kind: tokens for bytes the set cannot show and for control bytes, CR
// and LF inside records, empty records, unknown data behind the records.
void writeGeneratedSpcFiles(const fs::path& folder) {
  fs::create_directories(folder);
  writeFile(folder / "g1.spc", spcFile(7, 4,
                                       {{10, "A\x8F\x01 b\x7F"},
                                        {11, ""},
                                        {12, "two\r\nlines\rand\nmore"},
                                        {13, "<0x41> is not a token </n>\t\\\"%s"}}));
  writeFile(folder / "g2.spc", spcFile(0, 0, {}, {1, 2, 3}));
  Bytes tail;
  putRecord(tail, {999, "out of sequence"});
  writeFile(folder / "g3.spc",
            spcFile(200, 2, {{0, "\xFF\xFE"}, {1, std::string(3000, 'x')}}, tail));
}

// The round trip promise: an export imported untranslated, or with every msgstr its
// msgid, gives back the originals byte for byte, the sample and generated files alike,
// a PO file for each SPC file or one for all. Catches any byte lost, added or changed.
TEST_F(SpcpoTest, RoundTripGivesBackTheOriginals) {
  exportSample();
  writeGeneratedSpcFiles("gen");
  ASSERT_EQ(spcpo({"export", "--charset", "CP1252", "gen", "genpo"}).status, 0);
  const std::string g1 = readText("genpo/g1.po");
  EXPECT_TRUE(has(g1, "msgid \"A<0x8F><0x01> b<0x7F>\"")) << g1;
  EXPECT_TRUE(has(g1, "\\r\\n")) << g1;
  EXPECT_TRUE(has(g1, "<0x3C>0x41>")) << g1;
  EXPECT_FALSE(has(g1, "g1.spc:0011")) << g1;
  ASSERT_EQ(spcpo({"export", "--charset", "CP1252", "--single", "all.po", "spc", "gen"}).status, 0);
  expectMsgfmtAccepts("genpo/g1.po");
  expectMsgfmtAccepts("all.po");

  for (const bool translated : {false, true}) {
    SCOPED_TRACE(translated ? "msgstr = msgid" : "untranslated");
    if (translated)
      for (const fs::path& file : {fs::path("po/0001.po"), fs::path("po/0004.po"),
                                   fs::path("genpo/g1.po"), fs::path("all.po")})
        editPo(file, [](po::PoFile& po) {
          for (po::PoEntry& entry : po.entries)
            if (!entry.isHeader()) entry.translations = {entry.id};
        });
    fs::remove_all("out");
    const ProcessResult back = spcpo({"import", "po", "spc", "out/spc"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.err, "spcpo: 4 converted (0 with warnings), 0 failed\n");
    EXPECT_EQ(folderContents("out/spc"), folderContents("spc"));
    const ProcessResult generated = spcpo({"import", "genpo", "gen", "out/gen"});
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(folderContents("out/gen"), folderContents("gen"));
    const ProcessResult single = spcpo({"import", "all.po", "spc", "out/all"});
    EXPECT_EQ(single.status, 1) << "gen's files are not in spc";
    copySample("spc", "both");
    for (const std::string& name : listFolder("gen"))
      fs::copy_file(fs::path("gen") / name, fs::path("both") / name);
    fs::remove_all("out/all");
    const ProcessResult both = spcpo({"import", "all.po", "both", "out/all"});
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(folderContents("out/all"), folderContents("both"));
    fs::remove_all("both");
  }
}

// Catches a fuzzy translation imported, a translation not imported, and a record without a
// translation that does not keep its original text.
TEST_F(SpcpoTest, ImportAppliesTranslationsButNotFuzzyOnes) {
  exportSample();
  editPo("po/0001.po", [](po::PoFile& file) {
    entryOf(file, "0001.spc:0001").translations = {"Willkommen in Lowmere, Reisender."};
    po::PoEntry& fuzzy = entryOf(file, "0001.spc:0002");
    fuzzy.translations = {"Die F\xC3\xA4hre f\xC3\xA4hrt in der D\xC3\xA4mmerung.</n>Los."};
    fuzzy.flags.push_back("fuzzy");
    entryOf(file, "0001.spc:0005").translations = {"Milchkaffee? Nur Tee, leider. \xE2\x82\xAC"};
  });
  const ProcessResult result = spcpo({"import", "po", "spc", "out"});
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<Line> expected = kSample0001;
  expected[0].text = "Willkommen in Lowmere, Reisender.";
  expected[4].text = "Milchkaffee? Nur Tee, leider. \x80";
  EXPECT_EQ(readFile("out/0001.spc"), spcFile(3, 5, expected));
  EXPECT_EQ(readFile("out/0002.spc"), readFile("spc/0002.spc"));
}

// Each refusal of an import names the PO file, the line and the reason, and writes nothing
// for its SPC file while the others go through. Catches a refused file written in part or
// whole, a refusal without its line, and a malformed PO file applied in part.
TEST_F(SpcpoTest, ImportRefusals) {
  exportSample();
  const struct {
    const char* what;
    std::function<void()> slip;
    std::string refused;  // the SPC file not written
    std::string po;       // the PO file named
    std::string at;       // the text on the line named
    std::string reason;
  } cases[] = {
      {"a character CP1252 lacks",
       [] {
         editPo("po/0001.po", [](po::PoFile& f) {
           entryOf(f, "0001.spc:0001").translations = {"\xE6\x97\xA5\xE6\x9C\xAC"};
         });
       },
       "0001.spc", "po/0001.po", "#: 0001.spc:0001", "the translation of 0001.spc:0001: "},
      {"a record over 65535 bytes",
       [] {
         editPo("po/0002.po", [](po::PoFile& f) {
           entryOf(f, "0002.spc:0001").translations = {std::string(70000, 'x')};
         });
       },
       "0002.spc", "po/0002.po", "#: 0002.spc:0001",
       "the translation of 0002.spc:0001 gives 70000 bytes; an SPC record holds at most 65535: "
       "shorten it; " +
           shownPath("out/0002.spc") + " was not written"},
      {"a record the SPC file lacks",
       [] {
         editPo("po/0003.po", [](po::PoFile& f) {
           po::PoEntry& entry = entryOf(f, "0003.spc:0013");
           entry.context = "0003.spc:0014";
           entry.translations = {
               "Viel Gl\xC3\xBC"
               "ck."};
         });
       },
       "0003.spc", "po/0003.po", "#: 0003.spc:0013",
       "the msgctxt \"0003.spc:0014\" names a record that " + shownPath("spc/0003.spc") + " lacks"},
      {"an SPC file not in the SPC folder", [] { fs::remove("spc/0004.spc"); }, "0004.spc",
       "po/0004.po", "msgid \"\"", "0004.spc is not in spc; put the game's original there"},
      {"two PO files for one record", [] { fs::copy_file("po/0002.po", "po/0002 copy.po"); },
       "0002.spc", "po/0002.po", "#: 0002.spc:0001",
       "0002.spc:0001 is given a second time (first in " + shownPath("po/0002 copy.po") +
           ", line "},
      {"a malformed PO file",
       [] {
         std::string text = readText("po/0003.po");
         text.insert(text.find("msgctxt \"0003.spc:0011\""), "msgid \"unclosed\n");
         writeFile("po/0003.po", text);
       },
       "0003.spc", "po/0003.po", "msgid \"unclosed", ""},
  };
  const auto exported = folderContents("po");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("po");
    fs::remove_all("spc");
    fs::remove_all("out");
    copySample("spc", "spc");
    fs::create_directories("po");
    for (const auto& [name, text] : exported) writeFile(fs::path("po") / name, text);
    c.slip();
    const std::string text = readText(c.po);
    const ProcessResult result = spcpo({"import", "po", "spc", "out"});
    EXPECT_EQ(result.status, 1);
    const std::size_t line = lineOf(text, c.at);
    EXPECT_TRUE(has(result.err, "Error: " + shownPath(c.po) + ": line " + std::to_string(line) +
                                    ": " + c.reason))
        << result.err;
    EXPECT_FALSE(fs::exists(fs::path("out") / c.refused));
    for (const std::string name : {"0001.spc", "0002.spc", "0003.spc", "0004.spc"}) {
      if (name == c.refused) continue;
      EXPECT_EQ(readFile(fs::path("out") / name), readFile(sample() / "spc" / name)) << name;
    }
  }
}

// A PO file made from another version of the SPC file: catches a translation applied to
// a record whose text changed, and a warning or note without the way out.
TEST_F(SpcpoTest, StaleMsgidIsWarnedOfAndNotApplied) {
  exportSample();
  editPo("po/0001.po", [](po::PoFile& file) {
    entryOf(file, "0001.spc:0001").translations = {"Willkommen."};
    entryOf(file, "0001.spc:0003").translations = {"Ich verkaufe Seile."};
  });
  std::vector<Line> changed = kSample0001;
  changed[0].text = "Welcome to Lowmere, stranger.";
  writeFile("spc/0001.spc", spcFile(3, 5, changed));
  const ProcessResult result = spcpo({"import", "po", "spc", "out"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string text = readText("po/0001.po");
  EXPECT_TRUE(has(result.err, "Note: " + shownPath("po/0001.po") +
                                  ": made from another version of 0001.spc (174 bytes, crc32 "))
      << result.err;
  EXPECT_TRUE(has(result.err,
                  "Warning: " + shownPath("po/0001.po") + ": line " +
                      std::to_string(entryLine(text, "0001.spc:0001")) +
                      ": the msgid of 0001.spc:0001 is not the text of that record in " +
                      shownPath("spc/0001.spc") +
                      " (the PO file was made from another version of it?); its "
                      "translation is not applied: spcpo update carries translations onto a new "
                      "export\n"))
      << result.err;
  EXPECT_TRUE(result.err.ends_with("spcpo: 4 converted (1 with warnings), 0 failed\n"));
  changed[2].text = "Ich verkaufe Seile.";
  EXPECT_EQ(readFile("out/0001.spc"), spcFile(3, 5, changed));
}

// check reads what import reads and writes nothing: catches a missing tag that passes, a
// check that writes, and statistics that miscount or go elsewhere than standard output.
TEST_F(SpcpoTest, CheckReportsAndCounts) {
  exportSample();
  editPo("po/0001.po", [](po::PoFile& file) {
    entryOf(file, "0001.spc:0001").translations = {"Willkommen."};
    po::PoEntry& fuzzy = entryOf(file, "0001.spc:0003");
    fuzzy.translations = {"Seile."};
    fuzzy.flags.push_back("fuzzy");
    entryOf(file, "0001.spc:0002").translations = {"Die F\xC3\xA4hre geht. Sei p\xC3\xBCnktlich."};
  });
  const auto before = folderContents(".");
  const ProcessResult broken = spcpo({"check", "po", "spc"});
  EXPECT_EQ(broken.status, 1);
  const std::string text = readText("po/0001.po");
  EXPECT_TRUE(has(broken.err, "Error: " + shownPath("po/0001.po") + ": line " +
                                  std::to_string(entryLine(text, "0001.spc:0002")) +
                                  ": 0001.spc:0002: "))
      << broken.err;
  EXPECT_TRUE(broken.err.ends_with("spcpo: 3 converted (0 with warnings), 1 failed\n"))
      << broken.err;
  EXPECT_EQ(folderContents("."), before);

  auto words = [](const std::vector<std::string>& ids) {
    std::size_t total = 0;
    for (const std::string& id : ids) total += po::countWords(id);
    return total;
  };
  const std::size_t first =
      words({"Welcome to Lowmere, traveller.", "The ferry leaves at dusk.</n>Do not be late.",
             "I sell rope, lamps and dried fish.", "Caf\xC3\xA9 au lait? We only have tea."});
  char expected[128];
  std::snprintf(expected, sizeof expected, "%s        4           2      1             1  %5zu\n",
                shownPath("po/0001.po").c_str(), first);
  EXPECT_EQ(broken.out.rfind("PO file     entries  translated  fuzzy  untranslated  words\n", 0),
            0u)
      << broken.out;
  EXPECT_TRUE(has(broken.out, expected)) << broken.out;
  EXPECT_TRUE(has(broken.out, "\ntotal            17           2      1            14  "))
      << broken.out;

  editPo("po/0001.po", [](po::PoFile& file) {
    entryOf(file, "0001.spc:0002").translations = {
        "Die F\xC3\xA4hre geht.</n>Sei p\xC3\xBCnktlich."};
  });
  const ProcessResult fixed = spcpo({"check", "po", "spc"});
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_FALSE(fs::exists("out"));
}

// update carries each translation onto the new files: kept where the record's text stayed,
// moved with its text to another record, fuzzy where the text changed, obsolete where its
// SPC file is gone; new records come untranslated. Catches a translation lost or put on
// another text unmarked, a summary that miscounts, and the translator's header lost.
TEST_F(SpcpoTest, UpdateCarriesTranslationsOntoANewExport) {
  fs::create_directories("v1");
  writeFile("v1/a.spc", spcFile(1, 3, {{1, "Hello"}, {2, "Good bye"}, {3, "Same text"}}));
  writeFile("v1/b.spc", spcFile(1, 1, {{1, "Orphan line"}}));
  ASSERT_EQ(spcpo({"export", "v1", "old"}).status, 0);
  for (const char* name : {"a.po", "b.po"})
    editPo(fs::path("old") / name, [](po::PoFile& file) {
      for (po::PoEntry& entry : file.entries) {
        std::string& text = entry.translations[0];
        if (entry.isHeader())
          text.replace(text.find("Language: \n"), 11, "Language: de\n");
        else
          text = "de:" + entry.id;
      }
    });
  fs::create_directories("v2");
  writeFile("v2/a.spc", spcFile(1, 2, {{1, "Hello"}, {2, "Good bye!"}}));
  writeFile("v2/c.spc", spcFile(1, 2, {{1, "Same text"}, {2, "Brand new"}}));

  const ProcessResult result = spcpo({"update", "old", "v2", "new"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "Note: " + shownPath("new/obsolete.po") +
                            ": holds 1 translation of SPC files gone from v2, as obsolete entries\n"
                            "spcpo: translations: 1 kept, 1 moved, 1 fuzzy, 1 obsolete, 1 new\n"
                            "spcpo: 3 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(listFolder("new"), (std::vector<std::string>{"a.po", "c.po", "obsolete.po"}));
  po::PoFile a, c, obsolete;
  po::PoProblem problem;
  ASSERT_TRUE(po::readPo(readText("new/a.po"), a, problem)) << problem.reason;
  ASSERT_TRUE(po::readPo(readText("new/c.po"), c, problem)) << problem.reason;
  ASSERT_TRUE(po::readPo(readText("new/obsolete.po"), obsolete, problem)) << problem.reason;
  EXPECT_EQ(po::headerValue(a, "Language"), "de");
  EXPECT_EQ(entryOf(a, "a.spc:0001").translation(), "de:Hello");
  EXPECT_FALSE(entryOf(a, "a.spc:0001").fuzzy());
  EXPECT_EQ(entryOf(a, "a.spc:0002").translation(), "de:Good bye");
  EXPECT_TRUE(entryOf(a, "a.spc:0002").fuzzy());
  EXPECT_EQ(entryOf(c, "c.spc:0001").translation(), "de:Same text");
  EXPECT_EQ(entryOf(c, "c.spc:0002").translation(), "");
  ASSERT_EQ(obsolete.entries.size(), 2u);
  EXPECT_TRUE(obsolete.entries[1].obsolete);
  EXPECT_EQ(obsolete.entries[1].translation(), "de:Orphan line");
  for (const std::string& name : listFolder("new")) expectMsgfmtAccepts(fs::path("new") / name);

  // With --single the orphans stay in the one file.
  const ProcessResult single = spcpo({"update", "--single", "all.po", "old", "v2"});
  EXPECT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(single.err,
            "Note: all.po: holds 1 translation of SPC files gone from v2, as obsolete entries\n"
            "spcpo: translations: 1 kept, 1 moved, 1 fuzzy, 1 obsolete, 1 new\n"
            "spcpo: 1 converted (0 with warnings), 0 failed\n");
  po::PoFile all;
  ASSERT_TRUE(po::readPo(readText("all.po"), all, problem)) << problem.reason;
  ASSERT_EQ(all.entries.size(), 6u);
  EXPECT_EQ(entryOf(all, "c.spc:0001").translation(), "de:Same text");
  EXPECT_TRUE(all.entries[5].obsolete);
  EXPECT_EQ(all.entries[5].context, "b.spc:0001");
  expectMsgfmtAccepts("all.po");

  // The new files import onto the new SPC files; an update run again leaves its files.
  const ProcessResult imported = spcpo({"import", "new", "v2", "out"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(readFile("out/a.spc"), spcFile(1, 2, {{1, "de:Hello"}, {2, "Good bye!"}}));
  editPo("new/c.po", [](po::PoFile& file) { entryOf(file, "c.spc:0002").translations = {"Neu"}; });
  const std::string edited = readText("new/c.po");
  const ProcessResult again = spcpo({"update", "old", "v2", "new"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(
      has(again.err, "Error: " + shownPath("new/c.po") +
                         ": not written: the file there holds other contents "
                         "(a translator's work?); name another folder for the new PO files; "
                         "--replace keeps it as c.po.bak\n"))
      << again.err;
  EXPECT_EQ(readText("new/c.po"), edited);
}

// export --from-text takes the translations of speech texts converted as spcforge converts
// them: catches a text's translation lost or put on the wrong record, a text spcforge
// refuses taken anyway, and an SPC file without a text failing the run.
TEST_F(SpcpoTest, ExportFromTranslatedSpeechTexts) {
  copySample("spc", "spc");
  const fs::path texts = copySample("text", "texts");
  std::string first = readText(texts / "0001.txt");
  first.replace(first.find("Welcome to Lowmere, traveller."), 30,
                "Willkommen in Lowmere, Reisender.");
  writeFile(texts / "0001.txt", first);
  std::string third = readText(texts / "0003.txt");
  third.erase(third.find("[LINE:0011]"), third.find("[LINE:0012]") - third.find("[LINE:0011]"));
  writeFile(texts / "0003.txt", third);
  fs::remove(texts / "0004.txt");

  const ProcessResult result =
      spcpo({"export", "--charset", "CP1252", "--from-text", "texts", "spc", "po"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(has(result.err, "Error: " + shownPath("texts/0003.txt") +
                                  ": line 6: [LINE:0011] is missing; the original "))
      << result.err;
  EXPECT_TRUE(has(result.err, "; " + shownPath("spc/0003.spc") + " was not exported\n"))
      << result.err;
  EXPECT_TRUE(has(result.err, "Note: " + shownPath("spc/0004.spc") +
                                  ": no 0004.txt in texts; its entries stay untranslated\n"))
      << result.err;
  EXPECT_TRUE(result.err.ends_with("spcpo: 3 converted (0 with warnings), 1 failed\n"))
      << result.err;
  EXPECT_EQ(listFolder("po"), (std::vector<std::string>{"0001.po", "0002.po", "0004.po"}));
  po::PoFile file;
  po::PoProblem problem;
  ASSERT_TRUE(po::readPo(readText("po/0001.po"), file, problem)) << problem.reason;
  EXPECT_EQ(entryOf(file, "0001.spc:0001").translation(), "Willkommen in Lowmere, Reisender.");
  EXPECT_EQ(entryOf(file, "0001.spc:0005").translation(), "");

  const ProcessResult imported = spcpo({"import", "po", "spc", "out"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  std::vector<Line> expected = kSample0001;
  expected[0].text = "Willkommen in Lowmere, Reisender.";
  EXPECT_EQ(readFile("out/0001.spc"), spcFile(3, 5, expected));
}

}  // namespace
