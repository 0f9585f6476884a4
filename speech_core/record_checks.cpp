/*
 * Turns what a walk over the record lines meets into warning texts, keeping only counters and the
 * last record's place and number between calls. The walk calls recordStarted, then recordText for
 * that same record, and finish once at the end, where the totals are known.
 */
#include "speech_core/record_checks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/names.h"
#include "speech_core/speech_format.h"

namespace speech {

std::string RecordChecks::digitsAt(std::size_t at) const {
  // Both clamps keep the read inside the text: a tag with two bytes behind it gives two, one at
  // the very end gives none.
  const std::size_t from = std::min(at + kLineTag.size(), size_);
  const std::size_t length = std::min<std::size_t>(4, size_ - from);
  return platform::printableName(
      std::string_view(reinterpret_cast<const char*>(text_ + from), length));
}

void RecordChecks::recordStarted(std::size_t at, std::uint32_t lineNumber) {
  // Numbers 5, 6, 8, 9 give one reason, for 8; the flag then silences later gaps.
  if (records_ > 0 && !outOfSequence_ && lineNumber != lineNumber_ + 1) {
    outOfSequence_ = true;
    reasons_.push_back(
        "line " + std::to_string(lines_.lineOf(at)) + ": the record number " + digitsAt(at) +
        " does not follow " + digitsAt(recordAt_) +
        " by one; the game stops reading at a number out of sequence and will not read this "
        "record or any after it");
  }
  // Updated only after the check, whose message still needs the previous record's place.
  ++records_;
  recordAt_ = at;
  lineNumber_ = lineNumber;
}

void RecordChecks::recordText(std::size_t start, std::size_t length) {
  if (length == 0) return;
  const unsigned char* text = text_ + start;
  if (std::memchr(text, '\n', length) == nullptr && std::memchr(text, '\r', length) == nullptr)
    return;
  const std::size_t line = lines_.lineOf(recordAt_);
  // Records 1 to 10 with a break are named; the 11th leaves its line for finish, and later ones
  // only raise the count.
  if (++lineBreaks_ > kNamedLineBreaks) {
    if (lineBreaks_ == kNamedLineBreaks + 1) firstUnnamedBreak_ = line;
    return;
  }
  reasons_.push_back(
      "line " + std::to_string(line) + ": the text of [LINE:" + digitsAt(recordAt_) +
      "] holds a line break, which goes into the game's text as it stands; inside a text the "
      "game's line break is the tag \"</n>\"");
}

void RecordChecks::finish(std::int32_t lineCount, bool recordsGoOn) {
  if (lineBreaks_ > kNamedLineBreaks) {
    const std::size_t more = lineBreaks_ - kNamedLineBreaks;
    reasons_.push_back(std::to_string(more) +
                       (more == 1
                            ? " more record text holds a line break, in line "
                            : " more record texts hold line breaks, the first of them in line ") +
                       std::to_string(firstUnnamedBreak_));
  }
  // Widened to 64 bits, a negative LINECOUNT stays negative and cannot equal a record count by
  // wrapping.
  if (!recordsGoOn && static_cast<std::int64_t>(lineCount) != static_cast<std::int64_t>(records_))
    reasons_.push_back("LINECOUNT is " + std::to_string(lineCount) + ", but the text holds " +
                       std::to_string(records_) + (records_ == 1 ? " record" : " records") +
                       "; the two must agree");
}

}  // namespace speech
