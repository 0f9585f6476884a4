/*
 * Turns a speech text into SPC bytes, once a run of checks has found nothing that forbids it.
 * textBytesToSpc drives the work: it prepares and, where needed, re-aligns the text, has
 * readTextParts locate the head values and records, and passes those positions to the check
 * functions, which collect messages in one Findings object. The positions are offsets into a
 * single buffer, so that buffer must stay unchanged from the reading to the last write. checkTags
 * goes first, because its result decides whether record numbers are worth comparing. Structural
 * findings count as errors, or as warnings with asWritten; errors end the conversion before the
 * output block is begun. The records are then written over the original by spcFromOriginal or,
 * without one, built field by field here.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/names.h"
#include "speech_core/byte_conversions.h"
#include "speech_core/byte_match.h"
#include "speech_core/realign.h"
#include "speech_core/spc_from_original.h"
#include "speech_core/spc_layout.h"
#include "speech_core/speech_format.h"
#include "speech_core/text_input.h"
#include "speech_core/text_lines.h"
#include "speech_core/text_reading.h"

namespace speech {
namespace {

// Without an original, checkLineBreaks describes this many records one by one; the rest share a
// single closing message.
constexpr std::size_t kNamedLineBreaks = 10;
// The most tags tagsOf spells out before it turns to " and N more".
constexpr std::size_t kNamedNumbers = 5;

// The remainder keeps the string at four characters or fewer, so the subtraction in the padding
// can't wrap around. 7 gives "0007" and 12345 gives "2345".
std::string fourDigits(std::uint32_t number) {
  std::string digits = std::to_string(number % 10000);
  return std::string(4 - digits.size(), '0') + digits;
}
std::string tagOf(std::uint32_t number) { return "[LINE:" + fourDigits(number) + "]"; }

// "[LINE:0004]", "[LINE:0004] and [LINE:0007]" or "[LINE:0004] to [LINE:0006]" for a run.
std::string tagsOf(const std::vector<std::uint32_t>& numbers) {
  // Missing numbers 4, 5 and 6 give 6 - 4 + 1 = 3, which equals the size, so naming both ends is
  // enough. Two numbers never take this form; they are joined by "and" below.
  if (numbers.size() > 2 && numbers.back() - numbers.front() + 1 == numbers.size())
    return tagOf(numbers.front()) + " to " + tagOf(numbers.back());
  std::string text;
  for (std::size_t i = 0; i < numbers.size() && i < kNamedNumbers; ++i) {
    // "and" goes in front of the last number only when that number is itself shown. With seven
    // numbers the five shown are parted by commas, and the tail below adds " and 2 more".
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += tagOf(numbers[i]);
  }
  if (numbers.size() > kNamedNumbers)
    text += " and " + std::to_string(numbers.size() - kNamedNumbers) + " more";
  return text;
}

bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// A line that starts like a line tag in any case ("[line", "[Line:"): where a record was meant.
bool looksLikeTag(const unsigned char* text, std::size_t m, std::size_t at) {
  // Five bytes are needed, the bracket and four letters; checking that first keeps the reads below
  // m.
  if (at + 5 > m || text[at] != '[') return false;
  const char lower[] = "line";
  // Setting bit 0x20 turns a capital ASCII letter into its small form and leaves a small one as it
  // is, so "LINE", "Line" and "line" all pass.
  for (std::size_t i = 0; i < 4; ++i)
    if ((text[at + 1 + i] | 0x20) != lower[i]) return false;
  return true;
}

// A well-formed line tag: "[LINE:", four digits, "]".
bool wellFormedTag(const unsigned char* text, std::size_t m, std::size_t at) {
  // The whole prefix has to fit in front of m, so a tag cut off by the end of the text counts as
  // malformed and the digits are read only where they exist.
  if (!bytesAt(text, m, at, kLineTag) || at + kLinePrefixSize > m) return false;
  for (std::size_t i = 6; i < 10; ++i)
    if (text[at + i] < '0' || text[at + i] > '9') return false;
  return text[at + 10] == ']';
}

// The checks of one conversion: findings about the structure (errors, or warnings when the
// text is to be converted as written) and advice (warnings), each naming its line.
class Findings {
 public:
  // Keeps the pointer without copying the text, so the buffer must outlive this object, and
  // positions handed to it must be offsets into that same buffer.
  Findings(const unsigned char* text, std::size_t m) : text_(text), m_(m), lines_(text, m) {}

  // The "line N: " prefix is more than wording: lineIn parses it for sorting and checkLineBreaks
  // cuts the number out of it, so a change of form has to be made in all three. Not const, because
  // the line counter moves on with each question.
  std::string at(std::size_t position) {
    return "line " + std::to_string(lines_.lineOf(position)) + ": ";
  }
  std::string shown(std::size_t from, std::size_t length, std::size_t maxShown = 64) const {
    // Cuts the length to what is left of the text; a start at or behind the end leaves 0, so
    // asking for a full tag near the end of the text is allowed.
    length = std::min(length, m_ - std::min(from, m_));
    return platform::printableName(
        std::string_view(reinterpret_cast<const char*>(text_ + from), length), maxShown);
  }
  // Where the line that holds `position` ends (its line end, or the end of the text).
  std::size_t lineEnd(std::size_t position) const {
    while (position < m_ && !isLineEnd(text_[position])) ++position;
    // A position already on a line end comes back unchanged, and the result is at most m_ for a
    // position inside the text.
    return position;
  }

  // Held apart from the errors until all checks have run, because only textBytesToSpc decides, by
  // asWritten, whether they refuse the text or end up in the advice.
  std::vector<std::string> structure;
  std::vector<std::string> errors;  // refused whatever was asked
  std::vector<std::string> advice;

  // Puts the findings in the order of their lines (those without a line last).
  void sortByLine() {
    // The sort is stable, so findings for the same line keep the order in which the checks made
    // them, and messages without a line keep theirs at the end.
    for (std::vector<std::string>* list : {&structure, &errors, &advice})
      std::stable_sort(list->begin(), list->end(), [](const std::string& a, const std::string& b) {
        return lineIn(a) < lineIn(b);
      });
  }

 private:
  static std::size_t lineIn(const std::string& message) {
    if (message.compare(0, 5, "line ") != 0) return SIZE_MAX;
    return std::strtoull(message.c_str() + 5, nullptr, 10);
  }

 public:
 private:
  // Borrowed, not owned; lines_ reads the same bytes.
  const unsigned char* text_;
  std::size_t m_;
  LineCounter lines_;
};

// Line tags that are not "[LINE:" + four digits + "]" at the start of a line, and lines that
// start like a tag in another form; the game's reader would take them otherwise. A line inside
// record i where originalBreaks[i] (its original text holds line breaks too) is the game's own.
// False when it found any: the records' numbers and count then tell nothing more.
bool checkTags(const unsigned char* text, std::size_t m, const TextParts& parts,
               const std::vector<bool>& originalBreaks, Findings& f) {
  const std::string form =
      "; a record line starts with [LINE:, four digits and ] (as [LINE:0002]): correct the tag";
  // The result compares sizes rather than testing for an empty list, so findings made before this
  // call don't count against the tags.
  const std::size_t foundBefore = f.structure.size();
  // Where the records' own tags start. The second pass looks here so that it doesn't report a tag
  // the first pass has already judged.
  std::set<std::size_t> tags;
  for (const TextRecord& record : parts.records) {
    tags.insert(record.tagAt);
    // The start of the text counts as a line start, which also keeps the look at the preceding
    // byte inside the buffer. A malformed tag is reported as such only, even if it stands inside a
    // line as well.
    const bool atLineStart = record.tagAt == 0 || isLineEnd(text[record.tagAt - 1]);
    if (!wellFormedTag(text, m, record.tagAt))
      f.structure.push_back(f.at(record.tagAt) + "the line tag \"" +
                            f.shown(record.tagAt, kLinePrefixSize) + "\" is malformed" + form);
    else if (!atLineStart)
      f.structure.push_back(f.at(record.tagAt) + "the tag " + tagOf(record.number) +
                            " stands inside a line; each record starts a line of its own: put it "
                            "at the start of a line");
  }
  // The second pass begins at the end of the LINECOUNT line, which leaves the head lines out, and
  // ends where the record walk stopped.
  const std::size_t from = f.lineEnd(parts.lineCountAt);
  const std::size_t to = std::min(parts.stopAt, m);
  // The loop jumps from bracket to bracket, and its own increment then steps past the one just
  // looked at.
  for (std::size_t start = from; start < to; ++start) {
    // Only a "[" behind a line end can start a line that looks like a tag.
    const void* bracket = std::memchr(text + start, '[', to - start);
    if (bracket == nullptr) break;
    start = static_cast<std::size_t>(static_cast<const unsigned char*>(bracket) - text);
    if (start == 0 || !isLineEnd(text[start - 1])) continue;
    // Finds the record that the bracket lies in. upper_bound gives the first record whose text
    // starts behind `start`, so the count of records in front of it is the owner's index plus one,
    // and 0 means no record has begun. With texts starting at 50 and 90, a bracket at 70 gives 1,
    // which is record 0. The search needs the records in text order, as the walk stores them.
    const auto after = std::upper_bound(
        parts.records.begin(), parts.records.end(), start,
        [](std::size_t at, const TextRecord& record) { return at < record.textAt; });
    const std::size_t inRecord = static_cast<std::size_t>(after - parts.records.begin());
    // A line that looks like a tag may be part of the game's own text when the original record has
    // line breaks. Without an original the flags are empty, so the size test fails and nothing is
    // passed over.
    if (inRecord > 0 && inRecord - 1 < originalBreaks.size() && originalBreaks[inRecord - 1])
      continue;
    // Reports a lookalike at which no record starts. The excerpt ends at the line end if the line
    // is shorter than a full prefix.
    if (looksLikeTag(text, m, start) && tags.count(start) == 0)
      f.structure.push_back(f.at(start) + "the line tag \"" +
                            f.shown(start, std::min(kLinePrefixSize, f.lineEnd(start) - start)) +
                            "\" is malformed" + form);
  }
  // True means the record numbers and their count can be compared with LINECOUNT or with the
  // original.
  return f.structure.size() == foundBefore;
}

// HEADER and LINECOUNT inside their fields, nothing behind "Speech FINISH", one head.
void checkHeadAndEnd(const unsigned char* text, std::size_t m, const TextParts& parts,
                     Findings& f) {
  // The digit count is tested before the value because only the first four digits were read:
  // "00255" was taken as "0025", so its value says nothing about the range.
  const std::string restore = ": restore the value SPC to TXT wrote";
  if (parts.headerDigits > 4)
    f.structure.push_back(f.at(parts.headerAt) + "HEADER has more than four digits" + restore);
  else if (parts.headerValue > 255)
    f.structure.push_back(f.at(parts.headerAt) + "HEADER is " + std::to_string(parts.headerValue) +
                          ", but the game keeps it in one byte (0 to 255)" + restore);
  if (parts.lineCountDigits > 4)
    f.structure.push_back(f.at(parts.lineCountAt) + "LINECOUNT has more than four digits" +
                          restore);

  // A text pasted in twice shows as a second marker with "Speech START". The search starts one
  // byte behind the first marker so that it doesn't find the first head again.
  const std::string secondHead = std::string(kMarker) + std::string(kSpeechStart);
  const std::string_view all(reinterpret_cast<const char*>(text), m);
  if (const std::size_t p = all.find(secondHead, parts.startAt + 1); p != std::string_view::npos) {
    f.structure.push_back(f.at(p) +
                          "a second \"Speech START\" head stands here; a speech text file holds "
                          "one speech text (was a copy pasted in?): keep one copy");
    // Stops here because a second copy behind the finish line would otherwise be reported again as
    // text that follows it.
    return;
  }
  // With no end label met there is no finish line to look behind; textBytesToSpc warns of that
  // itself.
  if (parts.ranToEnd) return;
  std::size_t finish = parts.stopAt;
  // An "UNKNOWN DATA" label inside a record ends the walk there, so stopAt is not yet the finish
  // line, and the search has to go on from that point.
  if (parts.upperLabel) {
    const std::string label = std::string(kMarker) + std::string(kSpeechFinish);
    for (finish = parts.stopAt + 1; finish < m && !bytesAt(text, m, finish, label); ++finish) {
    }
    if (finish >= m) return;
  }
  // Starts at the end of the finish line, so the rest of that line is not judged. Blanks, tabs,
  // line ends and the byte 0x1A may follow; the first other byte is reported and ends the check.
  for (std::size_t p = f.lineEnd(finish); p < m; ++p) {
    const unsigned char c = text[p];
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == 0x1A) continue;
    f.structure.push_back(f.at(p) +
                          "text follows the \"Speech FINISH\" line, which ends a speech text "
                          "file: delete what follows it");
    return;
  }
}

// Why a record's text holds a line break, as the translator can act on it; empty when the line
// behind the break is a malformed tag (reported as such).
std::string lineBreakCause(const unsigned char* text, std::size_t m, const TextRecord& record,
                           Findings& f) {
  // The record's text must hold a CR or LF, as checkLineBreaks makes sure. That is why the search
  // below stops in front of `end`, and why text[at] and text[end - 1] can be read without a
  // further test.
  const std::size_t end = record.textAt + record.textLength;
  std::size_t at = record.textAt;
  while (at < end && !isLineEnd(text[at])) ++at;
  const bool crLf = text[at] == '\r' && at + 1 < m && text[at + 1] == '\n';
  // The start of the line behind the break: a CR LF pair is stepped over as one break, a lone CR
  // or LF as one byte.
  const std::size_t next = at + (crLf ? 2 : 1);
  // A next line such as "[Line:0003]" was meant as a new record, and so the break is only a result
  // of its bad tag. The empty string tells the caller to add nothing.
  if (looksLikeTag(text, m, next)) return {};
  const std::string tag = tagOf(record.number);
  // finishRecord took one CR LF off the end, so a line end still standing there comes from a blank
  // line. "Hi", CR LF, CR LF and the next tag leave "Hi" with one CR LF as the text.
  if (isLineEnd(text[end - 1]))
    return f.at(record.tagAt) + "a blank line follows the text of " + tag +
           "; it goes into the game's text as a line break: delete the blank line";
  // The order of the cases matters: a blank line is named first, whatever its line end; then a
  // lone LF or CR; what remains is an ordinary CR LF within the text.
  if (!crLf)
    return f.at(record.tagAt) + "the text of " + tag + " holds " +
           (text[at] == '\n' ? "an LF" : "a CR") +
           " alone, as an editor leaves where lines of other line ends were joined; it goes "
           "into the game's text as it stands: join the lines, and use the tag \"</n>\" for a "
           "line break";
  return f.at(record.tagAt) + "the text of " + tag +
         " holds a line break, which goes into the game's text as it stands; inside a text the "
         "game's line break is the tag \"</n>\"";
}

// Line breaks inside records' texts: advice without an original; with one, a finding for a
// record whose original text holds none.
void checkLineBreaks(const unsigned char* text, std::size_t m, const TextParts& parts,
                     const std::string* original, const SpcLayout* layout, Findings& f) {
  // `named` counts the messages written, `more` the records past the limit, and firstMore holds
  // where the first of those stands.
  std::size_t named = 0, more = 0, firstMore = 0;
  for (std::size_t i = 0; i < parts.records.size(); ++i) {
    const TextRecord& record = parts.records[i];
    const unsigned char* from = text + record.textAt;
    const unsigned char* to = from + record.textLength;
    const std::size_t length = static_cast<std::size_t>(to - from);
    // A record with a malformed tag is left out because checkTags has reported it, and its text
    // may begin in the wrong place.
    if ((std::memchr(from, '\n', length) == nullptr &&
         std::memchr(from, '\r', length) == nullptr) ||
        !wellFormedTag(text, m, record.tagAt))
      continue;
    if (original != nullptr) {
      const std::string was = originalRecordText(
          reinterpret_cast<const unsigned char*>(original->data()), layout->records[i]);
      // The original's text has breaks of its own here, so a break in the translation is in
      // keeping with the game and is not reported.
      if (was.find_first_of("\r\n") != std::string::npos) continue;
      const std::string cause = lineBreakCause(text, m, record, f);
      // With an original the break is known to be new, so it is a structural finding that can
      // refuse the text; without one it stays advice.
      if (!cause.empty()) f.structure.push_back(cause);
      continue;
    }
    // Past the limit the records are only counted, which keeps a text full of breaks from flooding
    // the report.
    if (named == kNamedLineBreaks) {
      if (more++ == 0) firstMore = record.tagAt;
      continue;
    }
    const std::string cause = lineBreakCause(text, m, record, f);
    // An empty cause uses up none of the ten messages.
    if (cause.empty()) continue;
    f.advice.push_back(cause);
    ++named;
  }
  if (more > 0)
    f.advice.push_back(std::to_string(more) +
                       (more == 1 ? " more record text holds a line break, in line "
                                  : " more record texts hold line breaks, the first of them in "
                                    "line ") +
                       f.at(firstMore).substr(5, f.at(firstMore).size() - 7));
}

// Without an original: numbers that follow one another, and a LINECOUNT equal to the records.
void checkCount(const TextParts& parts, Findings& f) {
  const auto& records = parts.records;
  // Only the first break in the sequence is reported. The game reads no further than that, and one
  // lost record would otherwise bring up further messages. The numbers are shown as they stand in
  // the text, six bytes behind the start of the tag.
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (records[i].number == records[i - 1].number + 1) continue;
    f.structure.push_back(f.at(records[i].tagAt) + "the record number " +
                          f.shown(records[i].tagAt + 6, 4) + " does not follow " +
                          f.shown(records[i - 1].tagAt + 6, 4) +
                          " by one; the game stops reading at a number out of sequence and will "
                          "not read this record or any after it: restore the numbers as SPC to "
                          "TXT wrote them");
    break;
  }
  if (parts.upperLabel) return;  // the records went on in the unknown data: LINECOUNT counts those
  const std::int64_t count = parts.lineCountValue;
  if (count == static_cast<std::int64_t>(records.size())) return;
  // The expected numbers run from the first record's own number, not from a fixed start; a text
  // with no records is taken to start at 1.
  const std::uint32_t first = records.empty() ? 1 : records.front().number;
  std::set<std::uint32_t> present;
  std::vector<std::uint32_t> missing, extra;
  // A number is extra when it was seen before or lies outside first to first + count - 1. For
  // LINECOUNT 3 and the records 1, 2, 2, 5 the second 2 and the 5 are extra, and the loop below
  // finds 3 missing.
  for (const TextRecord& record : records)
    if (!present.insert(record.number).second || record.number < first ||
        record.number >= first + count)
      extra.push_back(record.number);
  // The loop stays short even for a wrong LINECOUNT, because no more than 9999 could be read from
  // its four digits.
  for (std::int64_t n = first; n < first + count; ++n)  // LINECOUNT has four digits at most
    if (present.count(static_cast<std::uint32_t>(n)) == 0)
      missing.push_back(static_cast<std::uint32_t>(n));
  std::string text = f.at(parts.lineCountAt) + "LINECOUNT is " + std::to_string(count) +
                     ", but the text holds " + std::to_string(records.size()) +
                     (records.size() == 1 ? " record" : " records");
  // Missing records take precedence over extra ones, so the message gives one thing to do; if
  // neither list has an entry, it ends with the two counts.
  if (!missing.empty())
    text += ": " + tagsOf(missing) + (missing.size() == 1 ? " is" : " are") + " missing; restore " +
            (missing.size() == 1 ? "it" : "them");
  else if (!extra.empty())
    text += ": " + tagsOf(extra) + (extra.size() == 1 ? " is" : " are") +
            " more than the game's count; delete what was added";
  f.structure.push_back(text + " (LINECOUNT is the game's own count: leave it as it is)");
}

// With an original: the text agrees with it in everything but the records' texts; its records
// are compared only where `tagsOk`.
void checkAgainstOriginal(const TextParts& parts, const TextToSpcInputs& inputs,
                          const SpcLayout& layout, bool tagsOk, Findings& f) {
  const std::string& name = inputs.originalName;
  if (parts.fileNameFound) {
    std::string_view given = parts.fileName;
    // The label's value may be a path; only what follows the last slash or backslash is compared,
    // so "TXT\A.TXT" counts as "A.TXT".
    const std::size_t slash = given.find_last_of("/\\");
    if (slash != std::string_view::npos) given.remove_prefix(slash + 1);
    if (platform::foldedName(given) != platform::foldedName(inputs.textName))
      f.structure.push_back(f.at(parts.fileNameAt) + "the FILENAME line names " +
                            platform::printableName(given) + ", but this file is " +
                            inputs.textName + " and the original beside it is " + name +
                            " (was the text renamed, or two texts swapped?): give the text the "
                            "name in its FILENAME line");
  }
  if (parts.headerValue != layout.header)
    f.structure.push_back(f.at(parts.headerAt) + "HEADER is " + std::to_string(parts.headerValue) +
                          ", but the original " + name + " has " + std::to_string(layout.header) +
                          ": restore " + std::to_string(layout.header));
  if (parts.lineCountValue != layout.lineCount)
    f.structure.push_back(f.at(parts.lineCountAt) + "LINECOUNT is " +
                          std::to_string(parts.lineCountValue) + ", but the original " + name +
                          " has " + std::to_string(layout.lineCount) + ": restore " +
                          std::to_string(layout.lineCount));

  // A tag has room for four digits only, so the original's numbers are cut down the same way
  // before they are compared: record 12345 stands in the text as 2345.
  std::vector<std::uint32_t> was;
  for (const SpcRecordPlace& record : layout.records) was.push_back(record.lineNumber % 10000);
  const std::string has = was.empty()
                              ? "the original " + name + " has no records"
                              : "the original " + name + " has records " + fourDigits(was.front()) +
                                    (was.size() > 1 ? " to " + fourDigits(was.back()) : "");
  const auto& records = parts.records;
  const std::size_t common = std::min(records.size(), was.size());
  // Stops at the first place where the two lists differ, or at the end of the shorter one if it
  // matches the start of the longer.
  std::size_t i = 0;
  while (i < common && records[i].number == was[i]) ++i;
  // Nothing is reported when both lists ended together. With faulty tags the comparison is left
  // out, as a misread tag would show up as a missing or foreign record.
  if (tagsOk && (i < records.size() || i < was.size())) {
    // If the text ran out of records first, no tag marks the place, so the message points to where
    // the walk stopped.
    const std::size_t where = i < records.size() ? records[i].tagAt : parts.stopAt;
    const bool inText = i < records.size();
    auto textHas = [&](std::uint32_t n, std::size_t before) {
      for (std::size_t k = 0; k < before; ++k)
        if (records[k].number == n) return true;
      return false;
    };
    auto originalHas = [&](std::uint32_t n) {
      return std::find(was.begin(), was.end(), n) != was.end();
    };
    // The order of the cases decides the wording. Against an original with 1, 2, 3: the text 1, 3
    // lacks 2; in 1, 2, 2, 3 the 2 stands a second time; in 1, 9, 2, 3 the 9 is foreign; and 1, 3,
    // 2 has the order wrong. The last case can read was[i] because, with the original's list used
    // up, a surplus number either repeats an earlier record or is not in the original, and is
    // caught before.
    std::string what;
    if (!inText || (i < was.size() && !textHas(was[i], records.size())))
      what = tagOf(was[i]) + " is missing";
    else if (textHas(records[i].number, i))
      what = tagOf(records[i].number) + " stands a second time";
    else if (!originalHas(records[i].number))
      what = tagOf(records[i].number) + " is not in the original";
    else
      what = tagOf(records[i].number) + " stands where the original has " + tagOf(was[i]) +
             "; the records keep the original's order";
    f.structure.push_back(f.at(where) + what + "; " + has);
  }

  // The label follows from how the original's records end: out of sequence asks for the upper-case
  // one, leftover bytes for the mixed one, and any other ending for none. The three tests below
  // cover a label too many, a label missing and the wrong one of the two.
  const std::string_view expected = layout.end == RecordsEnd::kOutOfSequence ? kUnknownDataUpper
                                    : layout.end == RecordsEnd::kBytesLeft   ? kUnknownDataMixed
                                                                             : "";
  const bool textHasLabel = parts.upperLabel || parts.mixedLabel;
  if (expected.empty() && textHasLabel)
    f.structure.push_back(f.at(parts.labelAt) +
                          "the text has an unknown data line, but the "
                          "original " +
                          name + " has no unknown data: delete the line");
  else if (!expected.empty() && !textHasLabel)
    f.structure.push_back(f.at(parts.stopAt) + "the \"" + std::string(expected) +
                          "\" line is missing; the original " + name +
                          " ends in unknown data: restore the line \"" + std::string(kMarker) +
                          std::string(expected) + std::string(kMarker) +
                          "\" in front of \"Speech FINISH\"");
  else if (!expected.empty() && parts.upperLabel != (expected == kUnknownDataUpper))
    f.structure.push_back(f.at(parts.labelAt) + "the unknown data line must read \"" +
                          std::string(expected) + "\", as the original " + name + " gives it");

  // The data beside the text has to equal the original from tailAt to its end, byte for byte and
  // in length. compare throws if tailAt is beyond the original's size, so the layout must have
  // been read from this same original.
  if (inputs.unknownData) {
    const std::string& original = *inputs.original;
    if (original.compare(layout.tailAt, std::string::npos, *inputs.unknownData) != 0)
      f.structure.push_back(inputs.unknownDataName +
                            " beside the text differs from the unknown data of the original " +
                            name + " (an editor may have emptied it or added a line end): delete " +
                            inputs.unknownDataName +
                            " (the data is taken from the original) or copy back the one SPC to "
                            "TXT made");
  }
}

// Each record whose text re-alignment changed, with its text before and after.
void listRealignedRecords(const std::vector<unsigned char>& spaced, const unsigned char* text,
                          std::size_t m, Findings& f) {
  // The two texts are walked side by side, line by line, so the pairing counts on re-alignment
  // leaving the number of lines as it was.
  std::size_t a = 0, b = 0;  // line starts in the spaced text and the re-aligned one
  const std::size_t n = spaced.size();
  auto nextLine = [](const unsigned char* t, std::size_t size, std::size_t p) {
    while (p < size && !isLineEnd(t[p])) ++p;
    // CR LF is stepped over as one line end, or the two walks would drift apart. A last line
    // without a line end gives size + 1, which ends the loop.
    if (p < size && t[p] == '\r' && p + 1 < size && t[p + 1] == '\n') ++p;
    return p + 1;
  };
  while (a < n && b < m) {
    if (wellFormedTag(text, m, b)) {
      std::size_t endA = a, endB = b;
      while (endA < n && !isLineEnd(spaced[endA])) ++endA;
      while (endB < m && !isLineEnd(text[endB])) ++endB;
      // The spaced-out tag has no fixed width, so its end is found by the bracket; the re-aligned
      // tag has the fixed prefix. With no bracket in the line, `from` lands on the line end and
      // the text before is empty.
      std::size_t close = a;
      while (close < endA && spaced[close] != ']') ++close;
      std::size_t from = std::min(close + 1, endA);
      // One blank behind the tag is not counted as a change of the text.
      if (from < endA && spaced[from] == ' ') ++from;
      const std::string_view before(reinterpret_cast<const char*>(spaced.data() + from),
                                    endA - from);
      // Capping the prefix at the line end gives length 0 for a line shorter than the prefix,
      // where the plain difference would wrap around.
      const std::string_view after(reinterpret_cast<const char*>(text + b + kLinePrefixSize),
                                   endB - std::min(b + kLinePrefixSize, endB));
      if (before != after)
        f.advice.push_back(f.at(b) + "re-aligning the spaced-out text changed the text of " +
                           f.shown(b, kLinePrefixSize) + " from \"" +
                           platform::printableName(before, 120) + "\" to \"" +
                           platform::printableName(after, 120) +
                           "\"; check it against what the dialogue should say");
    }
    a = nextLine(spaced.data(), n, a);
    b = nextLine(text, m, b);
  }
}

// The letters of the records' texts against the game's character set: converted with a named
// set, refused where the original shows the game does not read UTF-8.
bool checkCharacters(const unsigned char* text, const TextParts& parts,
                     const TextToSpcInputs& inputs, const SpcLayout* layout, bool byteOrderMark,
                     std::vector<std::string>& converted, std::vector<std::string>& notes,
                     Findings& f) {
  // Sums up all records: one that is not UTF-8 decides for the whole text, whether it comes before
  // or after a UTF-8 one. The result is UTF-8 only if at least one record is and none contradicts
  // it, and firstUtf8 is then a valid index.
  platform::Utf8Shape shape = platform::Utf8Shape::kAscii;
  std::size_t firstUtf8 = parts.records.size();
  for (std::size_t i = 0; i < parts.records.size(); ++i) {
    const TextRecord& record = parts.records[i];
    const std::string_view bytes(reinterpret_cast<const char*>(text + record.textAt),
                                 record.textLength);
    const platform::Utf8Shape its = platform::utf8Shape(bytes);
    if (its == platform::Utf8Shape::kNotUtf8) shape = its;
    if (its == platform::Utf8Shape::kUtf8 && shape == platform::Utf8Shape::kAscii) {
      shape = its;
      firstUtf8 = i;
    }
  }
  // The note goes in front of the others. For a UTF-8 text it is left out, and the messages below
  // mention the mark instead.
  if (byteOrderMark && shape != platform::Utf8Shape::kUtf8)
    notes.insert(notes.begin(),
                 "a UTF-8 byte order mark (EF BB BF) stood in front of the text; it was left "
                 "out");
  // Plain ASCII and single-byte texts go through as they are; `converted` stays empty, which tells
  // the caller to use the text's own bytes.
  if (shape != platform::Utf8Shape::kUtf8) return true;

  const TextRecord& first = parts.records[firstUtf8];
  std::size_t length = 0;
  const std::string_view firstText(reinterpret_cast<const char*>(text + first.textAt),
                                   first.textLength);
  // Picks out the first letter that isn't ASCII, so the message can show the translator what to
  // look for.
  const std::size_t at = platform::firstUtf8Sequence(firstText, length);
  const std::string letter(firstText.substr(at, length));
  const std::string saved =
      std::string(byteOrderMark ? "saved as UTF-8 (with a byte order mark)" : "saved as UTF-8");
  const std::string what =
      "save the file again as ANSI (Windows-1252 for this game's sample), or "
      "name the game's character set with --charset";

  if (!inputs.charset.empty()) {
    std::string error;
    if (!platform::charsetKnown(inputs.charset, error)) {
      f.errors.push_back(error);
      return false;
    }
    // The bytes are UTF-8 already, so nothing is converted and the original isn't asked for
    // evidence.
    if (platform::isUtf8Charset(inputs.charset)) return true;
    // `converted` needs an entry for each record, in order, because the caller picks texts from it
    // by the record's index; a record that isn't UTF-8-shaped is therefore copied unchanged.
    for (const TextRecord& record : parts.records) {
      const std::string_view bytes(reinterpret_cast<const char*>(text + record.textAt),
                                   record.textLength);
      std::string out;
      std::size_t badAt = 0;
      if (platform::utf8Shape(bytes) == platform::Utf8Shape::kUtf8 &&
          !platform::convertFromUtf8(inputs.charset, bytes, out, badAt, error)) {
        // badAt is an offset into the record's text; the letter there is cut out by its full byte
        // length so that the message doesn't show half a character.
        std::size_t badLength = 1;
        platform::firstUtf8Sequence(bytes.substr(badAt), badLength);
        f.errors.push_back(f.at(record.tagAt) + "the text of " + tagOf(record.number) +
                           " holds \"" + std::string(bytes.substr(badAt, badLength)) +
                           "\", which " + error +
                           ": write it otherwise, or name the game's own character set");
        // Goes on to the other records so that a single run names all that can't be converted. The
        // gap left in `converted` does no harm, since an error keeps it from being used.
        continue;
      }
      converted.push_back(
          platform::utf8Shape(bytes) == platform::Utf8Shape::kUtf8 ? out : std::string(bytes));
    }
    return f.errors.empty();
  }

  // The original's texts are the evidence. A record that isn't UTF-8 settles the matter and ends
  // the search; a UTF-8 one counts only until such a record turns up.
  platform::Utf8Shape evidence = platform::Utf8Shape::kAscii;
  if (layout != nullptr) {
    for (const SpcRecordPlace& record : layout->records) {
      const platform::Utf8Shape its = platform::utf8Shape(originalRecordText(
          reinterpret_cast<const unsigned char*>(inputs.original->data()), record));
      if (its != platform::Utf8Shape::kAscii) evidence = its;
      if (its == platform::Utf8Shape::kNotUtf8) break;
    }
  }
  if (evidence == platform::Utf8Shape::kNotUtf8) {
    f.errors.push_back(f.at(first.tagAt) + "the text of " + tagOf(first.number) + " holds \"" +
                       letter + "\" " + saved + ", but the original " + inputs.originalName +
                       " shows that the game's texts are not UTF-8: " + what);
    return false;
  }
  // Reached with ASCII evidence also when there is no original: nothing speaks for or against
  // UTF-8, so the text is accepted with advice. An original with UTF-8 texts needs no message.
  if (evidence == platform::Utf8Shape::kAscii)
    f.advice.push_back(f.at(first.tagAt) + "the text is " + saved + " (\"" + letter + "\" in " +
                       tagOf(first.number) +
                       "); its letters go into the game as UTF-8 bytes. If the game's texts are "
                       "single-byte, " +
                       what);
  return true;
}

}  // namespace

// Returns false after at least one reported error. Checks come before spc.begin, so a text they
// refuse leaves the output block unbegun; a later false comes from the writing itself. `values`
// receives the head values even when the conversion is then refused.
bool textBytesToSpc(const unsigned char* text, std::size_t size, const std::string& input,
                    OutputBlock& spc, const TextToSpcInputs& inputs, SpeechValues& values,
                    platform::Reporter& reporter) {
  const std::string nothing = "; no SPC file was written";
  // Reports and returns false, so that an early exit is a single return statement.
  auto fail = [&](const std::string& message) {
    reporter.error(input + ": " + message + nothing);
    return false;
  };
  std::vector<std::string> notes;
  std::vector<unsigned char> rewritten, spaced;
  std::string error;
  bool byteOrderMark = false;
  if (!prepareSpeechText(text, size, rewritten, notes, byteOrderMark, error)) return fail(error);

  std::size_t m = size;
  if (needsRealignment(text, m)) {
    reporter.progress({platform::Step::kRealigning});
    try {
      // `spaced` keeps the text as it was, for listRealignedRecords, while `rewritten` is
      // re-aligned in place and m becomes its new length. Copying to `spaced` first also works if
      // `text` already points into `rewritten`.
      spaced.assign(text, text + m);
      rewritten = spaced;
      m = realignText(rewritten.data(), m);
    } catch (const std::bad_alloc&) {
      reporter.error(input + ": not enough memory to re-align the text");
      return false;
    }
    // From here on `text` points into this vector, so it must not be resized or reassigned before
    // the last record is written.
    text = rewritten.data();
  }

  values.headerValue = 0;
  values.lineCountValue = 0;
  const TextParts parts = readTextParts(text, m, values.codec, reporter);
  values.headerValue = parts.headerValue;
  values.lineCountValue = parts.lineCountValue;
  Findings f(text, m);
  // A state other than 5 means the record walk never ran, so there are no records to check. Below
  // 3 HEADER has no value and the message points to the first marker; at 3 or 4 only LINECOUNT is
  // lacking and it points to HEADER's digits.
  if (parts.headState != 5) {
    if (parts.headState == 0)
      return fail("line 1: the \"Speech START\" line is missing; restore it");
    const bool header = parts.headState < 3;
    return fail(f.at(header ? parts.startAt : parts.headerAt) + "the head lines give no \"" +
                (header ? "HEADER: \" value behind the \"Speech START\" line"
                        : "LINECOUNT: \" value behind the HEADER line") +
                " (a tab in place of the space, a translated label, or a broken line?); restore "
                "the head lines as SPC to TXT wrote them");
  }

  // asWritten sets the original aside even if one was found; the checks and the writing below both
  // follow this one flag.
  const bool useOriginal = inputs.original.has_value() && !inputs.asWritten;
  SpcLayout layout;
  if (useOriginal) {
    // The size is tested before readSpcLayout gets the bytes.
    if (inputs.original->size() < kSpcHeadSize)
      return fail("the original " + inputs.originalName +
                  " is too short for an SPC file; copy it from the game again, or convert "
                  "without it");
    layout = readSpcLayout(reinterpret_cast<const unsigned char*>(inputs.original->data()),
                           inputs.original->size());
  }

  // One flag per record of the original, true where its text holds a CR or LF; left empty without
  // an original.
  std::vector<bool> originalBreaks;
  if (useOriginal)
    for (const SpcRecordPlace& record : layout.records)
      originalBreaks.push_back(
          originalRecordText(reinterpret_cast<const unsigned char*>(inputs.original->data()),
                             record)
              .find_first_of("\r\n") != std::string::npos);
  const bool tagsOk = checkTags(text, m, parts, originalBreaks, f);
  checkHeadAndEnd(text, m, parts, f);
  // The layout is passed in both cases but read only when the original is not null.
  checkLineBreaks(text, m, parts, useOriginal ? &*inputs.original : nullptr, &layout, f);
  if (useOriginal) {
    checkAgainstOriginal(parts, inputs, layout, tagsOk, f);
  } else {
    // Bad tags make the numbers and the count meaningless, so the count is checked only when they
    // are in order.
    if (tagsOk) checkCount(parts, f);
    // SPC to TXT writes an unknown data file only for bytes that are there.
    if (inputs.unknownData && inputs.unknownData->empty() && (parts.upperLabel || parts.mixedLabel))
      f.structure.push_back(f.at(parts.labelAt) + inputs.unknownDataName +
                            " is empty, but SPC to TXT writes one only for bytes that are there "
                            "(did an editor empty it?): copy back the one SPC to TXT made, or name "
                            "the originals with --original");
    // A label without its data is dealt with further down, as an error that asWritten doesn't
    // lift.
    if (inputs.unknownData && !parts.upperLabel && !parts.mixedLabel)
      f.structure.push_back(f.at(parts.stopAt) + inputs.unknownDataName +
                            " lies beside the text, but the text has no \"Unknown DATA\" line: "
                            "restore the line as SPC to TXT wrote it, or move " +
                            inputs.unknownDataName + " away if it belongs to no text");
  }
  // `spaced` is filled only when the text was re-aligned.
  if (!spaced.empty()) listRealignedRecords(spaced, text, m, f);
  for (const TextRecord& record : parts.records)
    if (record.textLength > kMaxTextLength)
      f.errors.push_back(f.at(record.tagAt) + "the text of " + tagOf(record.number) + " has " +
                         std::to_string(record.textLength) +
                         " bytes; an SPC record holds at most 65535: shorten it, or look for a "
                         "line tag missing in front of it");

  std::vector<std::string> converted;
  const bool charactersOk = checkCharacters(text, parts, inputs, useOriginal ? &layout : nullptr,
                                            byteOrderMark, converted, notes, f);
  // This is where structural findings begin to refuse the text. With asWritten they stay in their
  // own list and are given as warnings after the conversion.
  if (!inputs.asWritten) f.errors.insert(f.errors.begin(), f.structure.begin(), f.structure.end());
  f.sortByLine();
  if (!f.errors.empty() || !charactersOk) {
    for (const std::string& message : f.errors) reporter.error(input + ": " + message + nothing);
    return false;
  }

  // Views only, into `text` or into `converted`; neither may change until the records are written.
  std::vector<std::string_view> texts;
  for (std::size_t i = 0; i < parts.records.size(); ++i)
    texts.push_back(converted.empty() ? std::string_view(reinterpret_cast<const char*>(
                                                             text + parts.records[i].textAt),
                                                         parts.records[i].textLength)
                                      : std::string_view(converted[i]));
  if (useOriginal) {
    if (!spc.begin(inputs.original->size() + m, error)) {
      reporter.error(error);
      return false;
    }
    if (!spcFromOriginal(reinterpret_cast<const unsigned char*>(inputs.original->data()),
                         inputs.original->size(), layout, texts, spc, error))
      return fail(error);
  } else {
    // A label promises bytes that the text itself doesn't hold, so without an original they have
    // to come from the file beside it. This is tested before the output is begun.
    const bool named = parts.upperLabel || parts.mixedLabel;
    if (named && !inputs.unknownData)
      return fail("the text names unknown data, but " +
                  (inputs.unknownDataProblem.empty()
                       ? inputs.unknownDataName +
                             " is not beside it; the .ext file that \"SPC to TXT\" made with this "
                             "text must lie beside it"
                       : inputs.unknownDataProblem));
    if (!spc.begin(m, error)) {
      reporter.error(error);
      return false;
    }
    NumberCodec& codec = values.codec;
    std::string& out = spc.block();
    // The header takes one byte. With asWritten a value above 255 can get this far and loses its
    // upper part: 300 is written as 44.
    out.push_back(static_cast<char>(parts.headerValue & 0xFF));
    // numberToBytes leaves its result in the shared fieldBuffer, so each value is appended before
    // the next is converted.
    numberToBytes(codec, parts.lineCountValue);
    out.append(reinterpret_cast<const char*>(codec.fieldBuffer), 4);
    // A record is two bytes of number, four bytes of text length and then the text under the key,
    // so a text of 10 bytes takes 16. The length is that of the text as written, after any change
    // of character set.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      numberToBytes(codec, static_cast<std::int32_t>(parts.records[i].number));
      out.append(reinterpret_cast<const char*>(codec.fieldBuffer), 2);
      numberToBytes(codec, static_cast<std::int32_t>(texts[i].size()));
      out.append(reinterpret_cast<const char*>(codec.fieldBuffer), 4);
      appendKeyed(out, reinterpret_cast<const unsigned char*>(texts[i].data()), texts[i].size(),
                  kSpcTextKey & 0xFF);
      // Called between records, when the block holds only complete ones.
      if (!spc.flushIfFull(error)) return fail(error);
    }
    // The unknown data follows the last record byte for byte, without the key.
    if (named && !spc.append(reinterpret_cast<const unsigned char*>(inputs.unknownData->data()),
                             inputs.unknownData->size(), error))
      return fail(error);
  }
  reporter.progress({platform::Step::kHeaderValue, parts.headerValue});
  reporter.progress({platform::Step::kLineCountValue, parts.lineCountValue});

  // The structural findings didn't stop this conversion, so they join the advice; sorting again
  // mixes the two lists by line.
  if (inputs.asWritten) {
    f.advice.insert(f.advice.end(), f.structure.begin(), f.structure.end());
    f.sortByLine();
  }
  // Added after the sorting and without a line number, so it comes last among the warnings.
  if (parts.ranToEnd)
    f.advice.push_back("the \"Speech FINISH\" line is missing; the text was read to its end");
  // Notes and warnings are given only on success, so a refused text shows its errors alone.
  for (const std::string& note : notes) reporter.note(input + ": " + note);
  for (const std::string& warning : f.advice) reporter.warning(input + ": " + warning);
  return true;
}

}  // namespace speech
