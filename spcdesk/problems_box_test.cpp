// The converter window's box texts: which problems a box lists, under which caption, and
// how long lists are kept to a box that fits the screen.
#include "spcdesk/problems_box.h"

#include <gtest/gtest.h>

namespace {

using platform::Severity;

std::string boxOf(const std::vector<std::pair<Severity, std::string>>& reports) {
  platform::ReportLog problems;
  for (const auto& [severity, message] : reports) {
    if (severity == Severity::kError) problems.error(message);
    if (severity == Severity::kWarning) problems.warning(message);
    if (severity == Severity::kNote) problems.note(message);
  }
  std::optional<spcdesk::BoxText> box = spcdesk::problemsBox(problems);
  if (!box) return "(no box)";
  const bool error = box->icon == platform::MessageIcon::kError;
  return box->caption + (error ? " (error icon)" : "") + "|" + box->text;
}

// The whole list that a box too small for it gives for a file of its own; empty when the
// box shows it all.
std::vector<std::string> wholeListOf(const std::vector<std::pair<Severity, std::string>>& reports) {
  platform::ReportLog problems;
  for (const auto& [severity, message] : reports) {
    if (severity == Severity::kError) problems.error(message);
    if (severity == Severity::kWarning) problems.warning(message);
    if (severity == Severity::kNote) problems.note(message);
  }
  return spcdesk::problemsBox(problems)->wholeList;
}

// Catches notes that never reach the translator (where an earlier file was kept), a
// command with notes only that shows no box, sections in the wrong order or under the
// wrong caption or icon, and boxes without notes that change.
TEST(ProblemsBoxTest, SectionsAndCaptions) {
  const std::string failed =
      "b.txt: the head lines give no \"HEADER: \" value; no SPC file was written";
  const std::string warned =
      "c.txt: the \"Speech FINISH\" line is missing; the text was read to its end";
  const std::string kept = "0001.txt: it held other contents; kept them as 0001.txt.bak";
  const std::string keptExt = "0002.ext: it held other contents; kept them as 0002.ext.bak";
  const Severity error = Severity::kError, warning = Severity::kWarning, note = Severity::kNote;
  struct Case {
    std::vector<std::pair<Severity, std::string>> reports;
    std::string box;
  };
  const Case cases[] = {
      {{}, "(no box)"},
      {{{error, failed}}, "Conversion failed (error icon)|Not converted:\n" + failed},
      {{{warning, warned}}, "Converted with warnings|Converted, but:\n" + warned},
      {{{warning, warned}, {error, failed}},
       "Conversion failed (error icon)|Not converted:\n" + failed + "\n\nConverted, but:\n" +
           warned},
      {{{note, kept}, {note, keptExt}}, "Converted with notes|Notes:\n" + kept + "\n" + keptExt},
      {{{note, kept}, {warning, warned}},
       "Converted with warnings|Converted, but:\n" + warned + "\n\nNotes:\n" + kept},
      {{{note, kept}, {warning, warned}, {error, failed}},
       "Conversion failed (error icon)|Not converted:\n" + failed + "\n\nConverted, but:\n" +
           warned + "\n\nNotes:\n" + kept},
  };
  for (const Case& c : cases) EXPECT_EQ(boxOf(c.reports), c.box);
}

// Catches a box that grows with the number of files until its OK button is off the
// screen, a cap that counts messages rather than the lines they take, and later sections
// that vanish without a word once the first one fills the box.
TEST(ProblemsBoxTest, ShowsTwentyLinesAndCountsTheRest) {
  std::vector<std::pair<Severity, std::string>> reports;
  for (int i = 0; i < 300; ++i)
    reports.emplace_back(Severity::kError, "f" + std::to_string(i) + ".txt: failed");
  reports.emplace_back(Severity::kWarning, "w.txt: warned");
  reports.emplace_back(Severity::kNote, "n.txt: noted");
  reports.emplace_back(Severity::kNote, "m.txt: noted");
  std::string expected = "Conversion failed (error icon)|Not converted:\n";
  for (int i = 0; i < 20; ++i) expected += "f" + std::to_string(i) + ".txt: failed\n";
  expected += "... and 280 more\n\nConverted, but:\n... and 1 more\n\nNotes:\n... and 2 more";
  EXPECT_EQ(boxOf(reports), expected);
  // What the box leaves out is in the whole list, section by section.
  const std::vector<std::string> whole = wholeListOf(reports);
  ASSERT_EQ(whole.size(), 308u);
  EXPECT_EQ(whole[0], "Not converted:");
  EXPECT_EQ(whole[300], "f299.txt: failed");
  EXPECT_EQ(std::vector<std::string>(whole.begin() + 301, whole.end()),
            (std::vector<std::string>{"", "Converted, but:", "w.txt: warned", "",
                                      "Notes:", "n.txt: noted", "m.txt: noted"}));

  // Twelve messages of two lines each: ten fill the box; a short one after them still fits
  // in no line that is left.
  const std::string twoLines = "f.txt: " + std::string(90, 'x') + " tail";
  reports.assign(12, {Severity::kError, twoLines});
  reports.emplace_back(Severity::kNote, "n.txt: noted");
  expected = "Conversion failed (error icon)|Not converted:\n";
  for (int i = 0; i < 10; ++i) expected += "f.txt: " + std::string(90, 'x') + "\n  tail\n";
  expected += "... and 2 more\n\nNotes:\n... and 1 more";
  EXPECT_EQ(boxOf(reports), expected);
}

}  // namespace
