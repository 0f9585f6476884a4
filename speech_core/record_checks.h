// What the text-to-SPC record walk meets that the game would read otherwise than the text
// means it. The SPC file is written as the text stands; each finding is a warning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "speech_core/text_lines.h"

namespace speech {

// Collects, as reasons naming the text file's line, in the order met:
// - a line break (CR or LF) inside a record's text, where the game's own line break is the
//   tag "</n>": the first kNamedLineBreaks records by name, the rest counted;
// - the first record number that is not the one before plus one: the game's reader stops
//   there, as the SPC-to-text conversion does (the first record may carry any number);
// - a LINECOUNT other than the number of records.
class RecordChecks {
 public:
  static constexpr std::size_t kNamedLineBreaks = 10;

  // Checks the records of the `size` bytes at `text`, adding reasons to `reasons`.
  RecordChecks(const unsigned char* text, std::size_t size, std::vector<std::string>& reasons)
      : text_(text), size_(size), reasons_(reasons), lines_(text, size) {}

  // A record line whose "[LINE:" stands at `at`, its number read as `lineNumber`.
  void recordStarted(std::size_t at, std::uint32_t lineNumber);
  // The text of the record last started: `length` bytes from `start`.
  void recordText(std::size_t start, std::size_t length);
  // After the walk: compares `lineCount` with the number of records, unless `recordsGoOn`
  // (the text ends its records with "UNKNOWN DATA": the game file's records went on in the
  // unknown data, and LINECOUNT counts those too).
  void finish(std::int32_t lineCount, bool recordsGoOn);

 private:
  // The four bytes behind the "[LINE:" at `at`, as a message shows them.
  std::string digitsAt(std::size_t at) const;

  const unsigned char* text_;
  std::size_t size_;
  std::vector<std::string>& reasons_;
  LineCounter lines_;
  std::size_t records_ = 0;
  std::size_t recordAt_ = 0;      // where the last record line starts
  std::uint32_t lineNumber_ = 0;  // the last record's number
  bool outOfSequence_ = false;
  std::size_t lineBreaks_ = 0;         // records whose text holds a line break
  std::size_t firstUnnamedBreak_ = 0;  // the line of the first one not named
};

}  // namespace speech
