/*
 * Renders the bytes of an SPC file as speech text: marker lines for name, header and line count,
 * one tagged line per record, then the finish line. readSpcLayout decides where the records end;
 * the bytes behind them go unchanged to a second output, and a marker line in the text tells of
 * them. Numbers pass through the codec's shared registers, so each result must be used before the
 * next number is loaded. Neither output is put in place here: that is left to the caller.
 */
#include <string>
#include <vector>

#include "speech_core/byte_conversions.h"
#include "speech_core/spc_layout.h"
#include "speech_core/speech_format.h"

namespace speech {
namespace {

// The start line has no value, and header 7 gives "[:::::]HEADER: 7[:::::]" with its CR LF.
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
  // The head bytes spc[0] to spc[4] are read below, and readSpcLayout also needs them present.
  if (size < kSpcHeadSize)
    return fail(input + ": too short for an SPC file (" + std::to_string(size) +
                " bytes; the head alone takes 5)");

  // Held back until the text is complete, so that a failed conversion reports its error alone.
  std::vector<std::string> warnings;
  std::string error;
  if (!text.begin(size + size / 4 + 256 + textName.size(), error)) return fail(error);
  std::string& out = text.block();
  appendMarkerLine(out, kSpeechStart);
  appendMarkerLine(out, kFileNameLabel, textName);
  appendMarkerLine(out, kHeaderLabel, std::to_string(spc[0]));
  // The result lands in numberRegister as a signed number: four bytes of FF give -1.
  bytesToNumber(codec, spc[1], spc[2], spc[3], spc[4]);
  const std::int32_t lineCount = codec.numberRegister;
  appendMarkerLine(out, kLineCountLabel, std::to_string(lineCount));
  if (lineCount < 0 || lineCount > 9999)
    warnings.push_back(input + ": line count " + std::to_string(lineCount) +
                       " lies outside 0..9999; the text cannot carry it back exactly");

  const SpcLayout layout = readSpcLayout(spc, size);
  bool warnedLineNumber = false;
  for (const SpcRecordPlace& record : layout.records) {
    const std::uint32_t lineNumber = record.lineNumber;
    const std::uint32_t length = record.textLength;
    // numberToDigits takes its input from numberRegister and leaves the digits in fieldBuffer;
    // 12345 comes out as "2345".
    codec.numberRegister = static_cast<std::int32_t>(lineNumber);
    numberToDigits(codec);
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
    out.append(reinterpret_cast<const char*>(codec.fieldBuffer), 4);
    out += ']';
    // The layout lists only records that fit in the file, so this read stays inside it.
    appendKeyed(out, spc + record.textAt, length, kSpcTextKey & 0xFF);
    out += kCrLf;
    if (!text.flushIfFull(error)) return fail(error);
  }

  const RecordsEnd end = layout.end;
  const std::size_t p = layout.tailAt;
  // The second output is begun only when there are bytes for it; otherwise an earlier file of that
  // name stays untouched.
  if (end != RecordsEnd::kAtFileEnd) {
    appendMarkerLine(out,
                     end == RecordsEnd::kOutOfSequence ? kUnknownDataUpper : kUnknownDataMixed);
    if (!unknown.begin(size - p, error) || !unknown.append(spc + p, size - p, error))
      return fail(error);
  }
  // Not appendMarkerLine, because the last line carries no CR LF.
  out += kMarker;
  out += kSpeechFinish;
  out += kMarker;
  for (const std::string& warning : warnings) reporter.warning(warning);
  return true;
}

}  // namespace speech
