// Layouts of the SPC speech file and the speech text file.
//
// SPC file: header (1 byte), lineCount (4 bytes LE), then SpeechRecords back to back:
// lineNumber (2 bytes LE), textLength (4 bytes LE), text (textLength bytes, XOR kSpcTextKey).
// Speech text file: CR LF lines, marker lines "[:::::]<label>[:::::]", one "[LINE:dddd]text"
// line per record, and the "Speech FINISH" line without a line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace speech {

// Every text byte of an SPC record is stored XORed with the low byte of this key.
constexpr std::int32_t kSpcTextKey = 0xD3;

constexpr std::size_t kSpcHeadSize = 5;          // header byte + lineCount
constexpr std::size_t kRecordFixedSize = 6;      // lineNumber + textLength
constexpr std::uint32_t kMaxTextLength = 65535;  // every written length passes numberToBytes

struct SpeechRecord {
  std::uint16_t lineNumber;
  std::uint32_t textLength;
  const unsigned char* text;  // stored (keyed) bytes
};

constexpr std::string_view kMarker = "[:::::]";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kSpeechStart = "Speech START";
constexpr std::string_view kSpeechFinish = "Speech FINISH";
constexpr std::string_view kFileNameLabel = "FILENAME: ";
constexpr std::string_view kHeaderLabel = "HEADER: ";
constexpr std::string_view kLineCountLabel = "LINECOUNT: ";
constexpr std::string_view kUnknownDataUpper = "UNKNOWN DATA";  // records stopped out of sequence
constexpr std::string_view kUnknownDataMixed = "Unknown DATA";  // bytes left after the records
constexpr std::string_view kLineTag = "[LINE:";
// "[LINE:" + four digits + "]" stand in front of every record's text.
constexpr std::size_t kLinePrefixSize = 11;
// Length of the first line, "[:::::]Speech START[:::::]" with its CR LF.
constexpr std::size_t kStartLineSize = 28;
// A spaced-out text begins with these ten bytes.
constexpr std::string_view kSpacedOutStart = "[:::::] Sp";

}  // namespace speech
