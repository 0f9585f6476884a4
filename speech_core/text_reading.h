// What the text-to-SPC conversion reads out of a speech text before it writes anything: the
// head lines' values and where they stand, each record's number and text, and how the
// records end. Only the conversion and its checks use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/reporter.h"
#include "speech_core/codecs.h"

namespace speech {

struct TextRecord {
  std::size_t tagAt;       // where its "[LINE:" stands
  std::uint32_t number;    // the value of the digits behind it (up to four)
  std::size_t textAt;      // where its text starts
  std::size_t textLength;  // the text, less one CR LF in front of where the record ends
};

struct TextParts {
  // The head: state 5 once both values were read (3 once HEADER's was).
  int headState = 0;
  std::int32_t headerValue = 0;
  std::int32_t lineCountValue = 0;
  std::size_t startAt = 0;          // where the first marker stands
  std::size_t headerAt = 0;         // where HEADER's digits start
  std::size_t headerDigits = 0;     // how many digits run there
  std::size_t lineCountAt = 0;      // where LINECOUNT's digits start
  std::size_t lineCountDigits = 0;  // how many digits run there
  bool fileNameFound = false;
  std::string fileName;  // the FILENAME line's value
  std::size_t fileNameAt = 0;

  std::vector<TextRecord> records;
  bool upperLabel = false;  // "UNKNOWN DATA": the game file's records went on in its unknown data
  bool mixedLabel = false;  // "Unknown DATA": bytes behind the records
  std::size_t labelAt = 0;  // where the first unknown data label stands
  bool ranToEnd = false;    // no end label stopped the walk
  std::size_t stopAt = 0;   // where the walk stopped: its end label, or the end of the text
};

// Reads the `size` bytes at `text` (readied and re-aligned), reporting the steps to
// `reporter` as it meets them: the first head marker, then each record.
TextParts readTextParts(const unsigned char* text, std::size_t size, NumberCodec& codec,
                        platform::Reporter& reporter);

}  // namespace speech
