#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "speech_core/byte_conversions.h"
#include "speech_core/byte_match.h"
#include "speech_core/realign.h"
#include "speech_core/record_checks.h"
#include "speech_core/speech_format.h"
#include "speech_core/text_input.h"

namespace speech {
namespace {

// Reads up to four leading digits at p into fieldBuffer; true when there was one.
bool readDigits(const unsigned char* text, std::size_t m, std::size_t p, NumberCodec& codec) {
  std::size_t i = 0;
  for (; i < 4 && p + i < m && text[p + i] >= '0' && text[p + i] <= '9'; ++i)
    codec.fieldBuffer[i] = text[p + i];
  return i > 0;
}

// Finds the HEADER and LINECOUNT values: each keyword counts only after a marker, and its
// value is the first run of up to four digits behind it. Returns the state reached:
// 3 or more once HEADER has its value, 5 once LINECOUNT has its value too.
int scanHeader(const unsigned char* text, std::size_t m, SpeechValues& values,
               platform::Reporter& reporter) {
  NumberCodec& codec = values.codec;
  bool markerSeen = false;
  int scanState = 0;
  for (std::size_t p = 0; p < m && scanState != 5; ++p) {
    if (!markerSeen && bytesAt(text, m, p, kMarker)) {
      markerSeen = true;
      reporter.progress({platform::Step::kHeadMarker, static_cast<std::int64_t>(p)});
    }
    if (!markerSeen) continue;
    if (scanState == 0 && bytesAt(text, m, p, kSpeechStart)) {
      markerSeen = false;
      scanState = 1;
    }
    if (scanState == 1 && bytesAt(text, m, p, kHeaderLabel)) {
      std::memset(codec.fieldBuffer, 0, 4);
      scanState = 2;
    }
    if (scanState == 3 && bytesAt(text, m, p, kLineCountLabel)) {
      std::memset(codec.fieldBuffer, 0, 4);
      scanState = 4;
    }
    if (scanState == 4 && readDigits(text, m, p, codec)) {
      digitsToNumber(codec);
      values.lineCountValue = codec.numberRegister;
      markerSeen = false;
      scanState = 5;
    }
    if (scanState == 2 && readDigits(text, m, p, codec)) {
      digitsToNumber(codec);
      values.headerValue = codec.numberRegister;
      markerSeen = false;
      scanState = 3;
    }
  }
  return scanState;
}

// Writes one SpeechRecord per "[LINE:" line into `output`, and shows each record to
// `checks`. A record's text is every byte from its start up to where the walk finishes it,
// less one CR LF directly in front of that point.
class RecordWalk {
 public:
  RecordWalk(const unsigned char* text, std::size_t m, NumberCodec& codec,
             platform::Reporter& reporter, OutputBlock& output, RecordChecks& checks)
      : text_(text), m_(m), codec_(codec), reporter_(reporter), output_(output), checks_(checks) {}

  // False with `error` set when a record's text is too long for its length field, or
  // when the output cannot be written.
  bool run(std::string& error);
  bool unknownDataNamed() const { return upperLabel_ || mixedLabel_; }
  // True when "UNKNOWN DATA" ended the records.
  bool recordsGoOnInUnknownData() const { return upperLabel_; }
  // True when the walk ran to the end of the text without an end label to stop it.
  bool ranToEnd() const { return ranToEnd_; }

 private:
  enum class Label { kNone, kUpper, kMixed, kFinish };
  Label labelAt(std::size_t p) const;
  bool finishRecord(std::size_t end, std::string& error);

  const unsigned char* text_;
  std::size_t m_;
  NumberCodec& codec_;
  platform::Reporter& reporter_;
  OutputBlock& output_;
  RecordChecks& checks_;
  bool inRecord_ = false;
  std::size_t textStart_ = 0;
  std::uint32_t lineNumber_ = 0;
  bool spanSaved_ = false;
  std::size_t savedEnd_ = 0;
  bool upperLabel_ = false;
  bool mixedLabel_ = false;
  bool ranToEnd_ = false;
};

RecordWalk::Label RecordWalk::labelAt(std::size_t p) const {
  if (text_[p] != '[') return Label::kNone;
  if (inRecord_) {
    // Inside a record the first two letters of the label decide.
    if (!bytesAt(text_, m_, p, kMarker.substr(0, 6)) || p + 8 >= m_) return Label::kNone;
    if (text_[p + 7] == 'U' && text_[p + 8] == 'N') return Label::kUpper;
    if (text_[p + 7] == 'U' && text_[p + 8] == 'n') return Label::kMixed;
    if (text_[p + 7] == 'S' && text_[p + 8] == 'p') return Label::kFinish;
    return Label::kNone;
  }
  // Outside a record only whole labels count: "Sp" alone would also take "Speech START".
  auto whole = [&](std::string_view label) {
    return bytesAt(text_, m_, p, kMarker) && bytesAt(text_, m_, p + kMarker.size(), label);
  };
  if (whole(kUnknownDataUpper)) return Label::kUpper;
  if (whole(kUnknownDataMixed)) return Label::kMixed;
  if (whole(kSpeechFinish)) return Label::kFinish;
  return Label::kNone;
}

bool RecordWalk::finishRecord(std::size_t end, std::string& error) {
  if (end < textStart_) end = textStart_;
  if (end - textStart_ >= 2 && text_[end - 2] == '\r' && text_[end - 1] == '\n') end -= 2;
  const std::size_t length = end - textStart_;
  if (length > kMaxTextLength) {
    error = "the text of line " + std::to_string(lineNumber_) + " at offset " +
            std::to_string(textStart_) + " has " + std::to_string(length) +
            " bytes; an SPC record holds at most 65535";
    return false;
  }
  checks_.recordText(textStart_, length);
  numberToBytes(codec_, static_cast<std::int32_t>(length));
  std::string& spc = output_.block();
  spc.append(reinterpret_cast<const char*>(codec_.fieldBuffer), 4);
  appendKeyed(spc, text_ + textStart_, length, kSpcTextKey & 0xFF);
  inRecord_ = false;
  return output_.flushIfFull(error);
}

bool RecordWalk::run(std::string& error) {
  NumberCodec& codec = codec_;
  std::size_t p = 0;
  while (p < m_) {
    if (bytesAt(text_, m_, p, kLineTag)) {
      reporter_.progress({platform::Step::kRecord, static_cast<std::int64_t>(p)});
      if (inRecord_ && !finishRecord(p, error)) return false;
      inRecord_ = true;
      spanSaved_ = false;
      for (std::size_t i = 0; i < 4; ++i)
        codec.fieldBuffer[i] = p + 6 + i < m_ ? text_[p + 6 + i] : 0;
      digitsToNumber(codec);
      lineNumber_ = static_cast<std::uint32_t>(codec.numberRegister);
      checks_.recordStarted(p, lineNumber_);
      numberToBytes(codec, codec.numberRegister);
      output_.block().append(reinterpret_cast<const char*>(codec.fieldBuffer), 2);
      p += kLinePrefixSize;
      textStart_ = std::min(p, m_);
      if (p >= m_) break;
    }
    switch (labelAt(p)) {
      case Label::kUpper:
        upperLabel_ = true;
        if (inRecord_) return finishRecord(p, error);
        break;
      case Label::kMixed:
        mixedLabel_ = true;
        spanSaved_ = inRecord_;
        savedEnd_ = p;
        break;
      case Label::kFinish:
        return !inRecord_ || finishRecord(spanSaved_ ? savedEnd_ : p, error);
      case Label::kNone:
        break;
    }
    // Every test starts at a "[": the walk goes straight to the next one.
    const void* next = ++p < m_ ? std::memchr(text_ + p, '[', m_ - p) : nullptr;
    p = next ? static_cast<std::size_t>(static_cast<const unsigned char*>(next) - text_) : m_;
  }
  // The text ended with no finish line: a record still open ends with the text.
  ranToEnd_ = true;
  return !inRecord_ || finishRecord(spanSaved_ ? savedEnd_ : m_, error);
}

}  // namespace

bool textBytesToSpc(const unsigned char* text, std::size_t size, const std::string& input,
                    OutputBlock& spc, const UnknownDataSource& unknownData, SpeechValues& values,
                    platform::Reporter& reporter) {
  auto fail = [&](const std::string& message) {
    reporter.error(message);
    return false;
  };
  // Reasons for notes and warnings, reported once the SPC file is complete.
  std::vector<std::string> notes, warnings;
  std::vector<unsigned char> rewritten;
  std::string error;
  if (!prepareSpeechText(text, size, rewritten, notes, error))
    return fail(input + ": " + error + "; no SPC file was written");

  std::size_t m = size;
  if (needsRealignment(text, m)) {
    reporter.progress({platform::Step::kRealigning});
    try {
      if (text != rewritten.data()) rewritten.assign(text, text + m);
      m = realignText(rewritten.data(), m);
    } catch (const std::bad_alloc&) {
      return fail(input + ": not enough memory to re-align the text");
    }
    text = rewritten.data();
  }

  values.headerValue = 0;
  values.lineCountValue = 0;
  const int scanState = scanHeader(text, m, values, reporter);
  if (scanState != 5)
    return fail(input + ": the head lines give no " +
                (scanState < 3 ? "\"HEADER: \"" : "\"LINECOUNT: \"") +
                " value; no SPC file was written");

  if (!spc.begin(m, error)) return fail(error);
  spc.block().push_back(static_cast<char>(values.headerValue & 0xFF));
  numberToBytes(values.codec, values.lineCountValue);
  spc.block().append(reinterpret_cast<const char*>(values.codec.fieldBuffer), 4);

  RecordChecks checks(text, m, warnings);
  RecordWalk walk(text, m, values.codec, reporter, spc, checks);
  if (!walk.run(error)) return fail(input + ": " + error + "; no SPC file was written");
  checks.finish(values.lineCountValue, walk.recordsGoOnInUnknownData());

  if (walk.unknownDataNamed() && !unknownData(spc.block(), error))
    return fail(input + ": the text names unknown data, but " + error +
                "; no SPC file was written");
  reporter.progress({platform::Step::kHeaderValue, values.headerValue});
  reporter.progress({platform::Step::kLineCountValue, values.lineCountValue});

  if (walk.ranToEnd())
    warnings.push_back("the \"Speech FINISH\" line is missing; the text was read to its end");
  for (const std::string& note : notes) reporter.note(input + ": " + note);
  for (const std::string& warning : warnings) reporter.warning(input + ": " + warning);
  return true;
}

}  // namespace speech
