#include <string>
#include <vector>

#include "speech_core/byte_conversions.h"
#include "speech_core/speech_format.h"

namespace speech {
namespace {

enum class RecordsEnd { kAtFileEnd, kOutOfSequence, kBytesLeft };

void appendMarkerLine(std::string& out, std::string_view label, std::string_view value = {}) {
  out += kMarker;
  out += label;
  out += value;
  out += kMarker;
  out += kCrLf;
}

}  // namespace

bool spcBytesToText(const unsigned char* spc, std::size_t size, const std::string& input,
                    std::string_view textName, OutputBlock& text, OutputBlock& unknown,
                    NumberCodec& codec, platform::Reporter& reporter) {
  auto fail = [&](const std::string& message) {
    reporter.error(message);
    return false;
  };
  if (size < kSpcHeadSize)
    return fail(input + ": too short for an SPC file (" + std::to_string(size) +
                " bytes; the head alone takes 5)");

  std::vector<std::string> warnings;
  std::string error;
  if (!text.begin(size + size / 4 + 256 + textName.size(), error)) return fail(error);
  std::string& out = text.block();
  appendMarkerLine(out, kSpeechStart);
  appendMarkerLine(out, kFileNameLabel, textName);
  appendMarkerLine(out, kHeaderLabel, std::to_string(spc[0]));
  bytesToNumber(codec, spc[1], spc[2], spc[3], spc[4]);
  const std::int32_t lineCount = codec.numberRegister;
  appendMarkerLine(out, kLineCountLabel, std::to_string(lineCount));
  if (lineCount < 0 || lineCount > 9999)
    warnings.push_back(input + ": line count " + std::to_string(lineCount) +
                       " lies outside 0..9999; the text cannot carry it back exactly");

  std::uint32_t expected = 0;
  if (size > kSpcHeadSize) {
    bytesToNumber(codec, spc[5], size > kSpcHeadSize + 1 ? spc[6] : 0, 0, 0);
    expected = static_cast<std::uint32_t>(codec.numberRegister);
  }
  bool warnedLineNumber = false;
  RecordsEnd end = RecordsEnd::kAtFileEnd;
  std::size_t p = kSpcHeadSize;
  while (p + 1 < size) {
    bytesToNumber(codec, spc[p], spc[p + 1], 0, 0);
    const std::uint32_t lineNumber = static_cast<std::uint32_t>(codec.numberRegister);
    // A record out of sequence, or one whose length field or text runs past the end of
    // the file, ends the records: from its first byte on, the bytes are unknown data.
    if (lineNumber != expected || size - p < kRecordFixedSize) {
      end = RecordsEnd::kOutOfSequence;
      break;
    }
    numberToDigits(codec);
    const unsigned char digits[4] = {codec.fieldBuffer[0], codec.fieldBuffer[1],
                                     codec.fieldBuffer[2], codec.fieldBuffer[3]};
    bytesToNumber(codec, spc[p + 2], spc[p + 3], spc[p + 4], spc[p + 5]);
    const std::uint32_t length = static_cast<std::uint32_t>(codec.numberRegister);
    if (length > size - p - kRecordFixedSize) {
      end = RecordsEnd::kOutOfSequence;
      break;
    }
    ++expected;
    if (lineNumber > 9999 && !warnedLineNumber) {
      warnedLineNumber = true;
      warnings.push_back(input + ": line number " + std::to_string(lineNumber) +
                         " is 10000 or more; the text keeps only its last four digits");
    }
    if (length > kMaxTextLength)
      warnings.push_back(input + ": the text of line " + std::to_string(lineNumber) + " has " +
                         std::to_string(length) +
                         " bytes, more than an SPC file written back can hold");
    out += kLineTag;
    out.append(reinterpret_cast<const char*>(digits), 4);
    out += ']';
    p += kRecordFixedSize;
    appendKeyed(out, spc + p, length, kSpcTextKey & 0xFF);
    p += length;
    out += kCrLf;
    if (!text.flushIfFull(error)) return fail(error);
    if (p < size && p + 5 >= size) {
      end = RecordsEnd::kBytesLeft;
      break;
    }
  }
  // A byte the record loop never reaches (the last of a 6-byte file) is unknown data too.
  if (end == RecordsEnd::kAtFileEnd && p < size) end = RecordsEnd::kBytesLeft;

  if (end != RecordsEnd::kAtFileEnd) {
    appendMarkerLine(out,
                     end == RecordsEnd::kOutOfSequence ? kUnknownDataUpper : kUnknownDataMixed);
    if (!unknown.begin(size - p, error) || !unknown.append(spc + p, size - p, error))
      return fail(error);
  }
  out += kMarker;
  out += kSpeechFinish;
  out += kMarker;
  for (const std::string& warning : warnings) reporter.warning(warning);
  return true;
}

}  // namespace speech
