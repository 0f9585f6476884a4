// Text to SPC with the original SPC file at hand: a translator's slips, each ending in the
// right SPC file or a refusal that names the line and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/speech_core_fixture.h"
#include "tests/support/speech_files.h"

namespace {

using namespace testutil;

// The paths in these tests are relative. textToSpc replaces the last three characters of this
// name, so the original is looked up as 0001.spc, the unknown data as 0001.ext, and the result
// goes to mod/0001.spc.
const std::string kName = "0001.txt";
// Stands behind the records in the original. The text does not hold these bytes, just a marker
// line for them, so a correct result has to take them from the original or from 0001.ext.
const Bytes kTail = bytesOf("\x01\x02\x03");
// The second record holds the single byte E9, which is not valid UTF-8 in front of a space. The
// "saved as UTF-8" slip relies on it: the original then shows that the game's texts are in another
// character set.
const std::vector<Line> kRecords = {{1, "Halt!"}, {2, "Caf\xE9 open"}, {3, "Pass."}};
// The original as the game holds it, and its text as SPC to TXT writes it.
const Bytes kOriginal = spcFile(0, 3, kRecords, kTail);
// The last entry is the marker line that stands for kTail; tests that build on kText find or
// replace these exact strings.
const std::vector<std::string> kLines = {"[LINE:0001]Halt!", "[LINE:0002]Caf\xE9 open",
                                         "[LINE:0003]Pass.", "[:::::]Unknown DATA[:::::]"};
// HEADER is 0 and LINECOUNT is 3, the same values kOriginal is built with, so the unchanged text
// agrees with its original. It uses kName and kLines, which must stay defined above it: constants
// of one source file are initialised in order of definition.
const std::string kText = speechText(kName, "0", "3", kLines);
// The shared ending of the errors about missing, repeated, moved or added records.
const std::string kHas = "; the original 0001.spc has records 0001 to 0003";

// Replaces the first occurrence and works on its own copy, so kText stays intact. If `from` is not
// in the text, find gives npos and replace throws std::out_of_range; a misspelt slip therefore
// cannot pass as an untouched text.
std::string with(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

struct Slip {
  const char* what;
  std::string text;
  // Empty: converted, into the original with `records`; else the errors (less their end).
  std::vector<std::string> errors;
  // Left out where the slip should still give the original's records; ignored when errors are
  // expected.
  std::vector<Line> records = kRecords;
  // Puts further files beside the text; run after the original is written and before the
  // conversion.
  std::function<void()> alsoBeside = nullptr;
};

// The session is taken by value, because textToSpc rewrites pathBuffer; a caller can go on copying
// its own session for later runs.
ConversionRun convertBeside(const std::string& text, speech::SpeechSession session = {}) {
  writeFile(kName, bytesOf(text));
  return runConversion(speech::textToSpc, kName, session);
}

// Catches a slip that reaches mod/ as a quiet success, a refusal that names the wrong line
// or writes a file, and a text that agrees with its original giving other bytes than it.
TEST(OriginalReferenceTest, SlipsGiveTheRightFileOrARefusal) {
  const std::string e = "0001.txt: ";
  const Slip slips[] = {
      {"untouched", kText, {}},
      {"translated",
       with(kText, "Halt!", "Stehen bleiben!"),
       {},
       {{1, "Stehen bleiben!"}, kRecords[1], kRecords[2]}},
      {"a record emptied", with(kText, "Pass.", ""), {}, {kRecords[0], kRecords[1], {3, ""}}},
      {"a record deleted",
       with(kText, "[LINE:0002]Caf\xE9 open\r\n", ""),
       {e + "line 6: [LINE:0002] is missing" + kHas}},
      {"a record duplicated",
       with(kText, "[LINE:0003]", "[LINE:0002]x\r\n[LINE:0003]"),
       {e + "line 7: [LINE:0002] stands a second time" + kHas}},
      {"two records swapped",
       speechText(kName, "0", "3", {kLines[0], kLines[2], kLines[1], "[:::::]Unknown DATA[:::::]"}),
       {e +
        "line 6: [LINE:0003] stands where the original has [LINE:0002]; the records keep the "
        "original's order" +
        kHas}},
      {"a record added",
       with(kText, "[:::::]Unknown", "[LINE:0004]more\r\n[:::::]Unknown"),
       {e + "line 8: [LINE:0004] is not in the original" + kHas}},
      {"a record renumbered",
       with(kText, "[LINE:0002]", "[LINE:0005]"),
       {e + "line 6: [LINE:0002] is missing" + kHas}},
      {"LINECOUNT changed",
       with(kText, "LINECOUNT: 3", "LINECOUNT: 4"),
       {e + "line 4: LINECOUNT is 4, but the original 0001.spc has 3: restore 3"}},
      {"HEADER changed",
       with(kText, "HEADER: 0", "HEADER: 44"),
       {e + "line 3: HEADER is 44, but the original 0001.spc has 0: restore 0"}},
      {"the unknown data line deleted",
       with(kText, "[:::::]Unknown DATA[:::::]\r\n", ""),
       {e + "line 8: the \"Unknown DATA\" line is missing; the original 0001.spc ends in unknown "
            "data: restore the line \"[:::::]Unknown DATA[:::::]\" in front of \"Speech "
            "FINISH\""}},
      {"the .ext emptied by an editor",
       kText,
       {e + "0001.ext beside the text differs from the unknown data of the original 0001.spc (an "
            "editor may have emptied it or added a line end): delete 0001.ext (the data is taken "
            "from the original) or copy back the one SPC to TXT made"},
       kRecords,
       [] { writeFile("0001.ext", Bytes{}); }},
      {"the .ext as SPC to TXT made it", kText, {}, kRecords, [] { writeFile("0001.ext", kTail); }},
      {"renamed: the FILENAME line names another file",
       with(kText, "FILENAME: 0001", "FILENAME: 0002"),
       {e + "line 2: the FILENAME line names 0002.txt, but this file is 0001.txt and the original "
            "beside it is 0001.spc (was the text renamed, or two texts swapped?): give the text "
            "the name in its FILENAME line"}},
      {"a translated copy pasted below",
       kText + "\r\n" + with(kText, "Halt!", "Stop!"),
       {e + "line 10: a second \"Speech START\" head stands here; a speech text file holds one "
            "speech text (was a copy pasted in?): keep one copy"}},
      {"a blank line between records",
       with(kText, "[LINE:0002]", "\r\n[LINE:0002]"),
       {e + "line 5: a blank line follows the text of [LINE:0001]; it goes into the game's text "
            "as a line break: delete the blank line"}},
      {"a lone LF from an editor",
       with(kText, "Halt!", "Ha\nlt!"),
       {e + "line 5: the text of [LINE:0001] holds an LF alone, as an editor leaves where lines "
            "of other line ends were joined; it goes into the game's text as it stands: join the "
            "lines, and use the tag \"</n>\" for a line break"}},
      {"a lower-case tag",
       with(kText, "[LINE:0002]", "[line:0002]"),
       {e + "line 6: the line tag \"[line:0002]\" is malformed; a record line starts with [LINE:, "
            "four digits and ] (as [LINE:0002]): correct the tag"}},
      {"saved as UTF-8",
       with(kText, "Caf\xE9", "Caf\xC3\xA9"),
       {e + "line 6: the text of [LINE:0002] holds \"\xC3\xA9\" saved as UTF-8, but the original "
            "0001.spc shows that the game's texts are not UTF-8: save the file again as ANSI "
            "(Windows-1252 for this game's sample), or name the game's character set with "
            "--charset"}},
  };
  // Each slip gets a folder of its own, so a mod folder or a 0001.ext from one case cannot
  // influence the next.
  for (const Slip& slip : slips) {
    TempFolder temp;
    writeFile("0001.spc", kOriginal);
    // An empty std::function throws when called, hence the test first.
    if (slip.alsoBeside) slip.alsoBeside();
    const ConversionRun run = convertBeside(slip.text);
    if (slip.errors.empty()) {
      EXPECT_TRUE(run.ok) << slip.what << ": " << run.problems();
      // Compares the whole file, so the header values and the bytes of kTail are checked along
      // with the records.
      EXPECT_EQ(readFile("mod/0001.spc"), spcFile(0, 3, slip.records, kTail)) << slip.what;
      continue;
    }
    std::vector<std::string> errors;
    for (const std::string& error : slip.errors)
      errors.push_back(error + "; no SPC file was written");
    // Compares the full list, so an additional error fails the case as well as a wrong one.
    EXPECT_EQ(run.errors(), errors) << slip.what;
    // The mod folder is found or made when the output is begun, so its absence shows that the
    // refusal came before any output was started.
    EXPECT_FALSE(std::filesystem::exists("mod")) << slip.what;
  }
}

// The original in another folder (--original), the game's character set named (--charset),
// and a deliberate change of structure (--as-written): catches each ignored.
TEST(OriginalReferenceTest, OptionsOfTheConversion) {
  TempFolder temp;
  std::filesystem::create_directory("originals");
  // The upper-case ending makes the lookup of "0001.spc" depend on ignoring case. No original lies
  // beside the text, so it can be found through originalFolder alone.
  writeFile("originals/0001.SPC", kOriginal);
  speech::SpeechSession elsewhere;
  elsewhere.originalFolder = "originals";
  // A missing record can be noticed only by comparing with the original, so this error proves that
  // the other folder was read. With originalFolder set, the message gives the original's path
  // instead of its bare name.
  const ConversionRun deleted =
      convertBeside(with(kText, "[LINE:0002]Caf\xE9 open\r\n", ""), elsewhere);
  ASSERT_EQ(deleted.errors().size(), 1u) << deleted.problems();
  // Where names ignore case, the system may give the original's name in either case.
  EXPECT_NE(deleted.errors()[0].find("[LINE:0002] is missing; the original " +
                                     shownPath("originals/0001.")),
            std::string::npos)
      << deleted.problems();

  // Copied from `elsewhere`, so the original is still found in its folder.
  speech::SpeechSession charset = elsewhere;
  charset.charset = "CP1252";
  // The two bytes C3 A9 must become the single byte E9 again, which makes the result equal to the
  // original byte for byte.
  const ConversionRun utf8 = convertBeside(with(kText, "Caf\xE9", "Caf\xC3\xA9"), charset);
  ASSERT_TRUE(utf8.ok) << utf8.problems();
  EXPECT_EQ(readFile("mod/0001.spc"), kOriginal) << "the letters written in Windows-1252";
  // These three bytes are one UTF-8 character that Windows-1252 does not have. The mod folder from
  // the run before still exists here, so the refusal is checked by its message and not by a
  // missing folder.
  const ConversionRun cannot = convertBeside(with(kText, "Caf\xE9", "\xE4\xB8\x80"), charset);
  ASSERT_EQ(cannot.errors().size(), 1u) << cannot.problems();
  EXPECT_EQ(cannot.errors()[0],
            "0001.txt: line 6: the text of [LINE:0002] holds \"\xE4\xB8\x80\", which cannot be "
            "written in CP1252: write it otherwise, or name the game's own character set; no SPC "
            "file was written");

  // Starts from `elsewhere` and not from `charset`, so no character set is named and E9 passes
  // through unchanged.
  speech::SpeechSession asWritten = elsewhere;
  asWritten.asWritten = true;
  // With asWritten set, textToSpc does not read the original, so the unknown data has to come from
  // this file.
  writeFile("0001.ext", kTail);
  const ConversionRun changed = convertBeside(
      with(kText, "[LINE:0003]Pass.", "[LINE:0003]Pass.\r\n[LINE:0004]New"), asWritten);
  ASSERT_TRUE(changed.ok) << changed.problems();
  // The count in the file stays 3, as the text's LINECOUNT gives it, although four records follow.
  EXPECT_EQ(readFile("mod/0001.spc"),
            spcFile(0, 3, {kRecords[0], kRecords[1], kRecords[2], {4, "New"}}, kTail));
  // The mismatch that is an error when an original is compared is a warning here, and the file is
  // still written.
  EXPECT_EQ(changed.warnings(),
            std::vector<std::string>{
                "0001.txt: line 4: LINECOUNT is 3, but the text holds 4 records: [LINE:0004] is "
                "more than the game's count; delete what was added (LINECOUNT is the game's own "
                "count: leave it as it is)"});
}

// Without an original, letters saved as UTF-8 are named in a warning (nothing says which set
// the game reads), and a byte order mark is never reported as all well.
TEST(OriginalReferenceTest, Utf8WithoutEvidenceIsAWarning) {
  TempFolder temp;
  // There is no original in this folder, so this file is the source of the bytes behind the marker
  // line.
  writeFile("0001.ext", kTail);
  const ConversionRun run = convertBeside("\xEF\xBB\xBF" + with(kText, "Caf\xE9", "Caf\xC3\xA9"));
  ASSERT_TRUE(run.ok) << run.problems();
  // The byte order mark is told within the warning below, not in a note of its own.
  EXPECT_TRUE(run.notes().empty()) << run.problems();
  EXPECT_EQ(
      run.warnings(),
      std::vector<std::string>{
          "0001.txt: line 6: the text is saved as UTF-8 (with a byte order mark) (\"\xC3\xA9\" "
          "in [LINE:0002]); its letters go into the game as UTF-8 bytes. If the game's texts "
          "are single-byte, save the file again as ANSI (Windows-1252 for this game's "
          "sample), or name the game's character set with --charset"});
}

}  // namespace
