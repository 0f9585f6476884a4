#include "speech_core/text_reading.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "speech_core/byte_match.h"
#include "speech_core/speech_format.h"

namespace speech {
namespace {

// Reads up to four leading digits at p into fieldBuffer; the number of digits that run there
// (more than four too), 0 when there is none.
std::size_t readDigits(const unsigned char* text, std::size_t m, std::size_t p,
                       NumberCodec& codec) {
  std::size_t i = 0;
  for (; p + i < m && text[p + i] >= '0' && text[p + i] <= '9'; ++i)
    if (i < 4) codec.fieldBuffer[i] = text[p + i];
  return i;
}

// The FILENAME line's value behind `p` (where its label ends): up to its closing marker or its
// line end.
std::string valueAt(const unsigned char* text, std::size_t m, std::size_t p) {
  std::size_t end = p;
  while (end < m && text[end] != '\r' && text[end] != '\n' && !bytesAt(text, m, end, kMarker))
    ++end;
  return std::string(reinterpret_cast<const char*>(text + p), end - p);
}

// Finds the HEADER and LINECOUNT values: each keyword counts only after a marker, and its
// value is the first run of up to four digits behind it. Leaves parts.headState at 3 or more
// once HEADER has its value, 5 once LINECOUNT has its value too.
void scanHead(const unsigned char* text, std::size_t m, TextParts& parts, NumberCodec& codec,
              platform::Reporter& reporter) {
  bool markerSeen = false;
  int& state = parts.headState;
  const std::string_view fileNameLabel = kFileNameLabel.substr(0, kFileNameLabel.size() - 1);
  for (std::size_t p = 0; p < m && state != 5; ++p) {
    if (!markerSeen && bytesAt(text, m, p, kMarker)) {
      if (state == 0) parts.startAt = p;
      markerSeen = true;
      reporter.progress({platform::Step::kHeadMarker, static_cast<std::int64_t>(p)});
    }
    if (!markerSeen) continue;
    if (state == 0 && bytesAt(text, m, p, kSpeechStart)) {
      markerSeen = false;
      state = 1;
    }
    if (state == 1 && !parts.fileNameFound && bytesAt(text, m, p, fileNameLabel)) {
      parts.fileNameFound = true;
      std::size_t at = p + fileNameLabel.size();
      if (at < m && text[at] == ' ') ++at;
      parts.fileNameAt = p;
      parts.fileName = valueAt(text, m, at);
    }
    if (state == 1 && bytesAt(text, m, p, kHeaderLabel)) {
      std::memset(codec.fieldBuffer, 0, 4);
      state = 2;
    }
    if (state == 3 && bytesAt(text, m, p, kLineCountLabel)) {
      std::memset(codec.fieldBuffer, 0, 4);
      state = 4;
    }
    // A value's digits: read into `value`, where they stand and how many, on to `next`.
    auto readValue = [&](std::int32_t& value, std::size_t& at, std::size_t& count, int next) {
      const std::size_t digits = readDigits(text, m, p, codec);
      if (digits == 0) return;
      digitsToNumber(codec);
      value = codec.numberRegister;
      at = p;
      count = digits;
      markerSeen = false;
      state = next;
    };
    if (state == 4) readValue(parts.lineCountValue, parts.lineCountAt, parts.lineCountDigits, 5);
    if (state == 2) readValue(parts.headerValue, parts.headerAt, parts.headerDigits, 3);
  }
}

// Finds each "[LINE:" record of the text. A record's text is every byte from its start up to
// where the walk finishes it, less one CR LF directly in front of that point.
class RecordWalk {
 public:
  RecordWalk(const unsigned char* text, std::size_t m, NumberCodec& codec,
             platform::Reporter& reporter, TextParts& parts)
      : text_(text), m_(m), codec_(codec), reporter_(reporter), parts_(parts) {}

  void run();

 private:
  enum class Label { kNone, kUpper, kMixed, kFinish };
  Label labelAt(std::size_t p) const;
  void finishRecord(std::size_t end);
  void stop(std::size_t at) { parts_.stopAt = at; }

  const unsigned char* text_;
  std::size_t m_;
  NumberCodec& codec_;
  platform::Reporter& reporter_;
  TextParts& parts_;
  bool inRecord_ = false;
  bool spanSaved_ = false;
  std::size_t savedEnd_ = 0;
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

void RecordWalk::finishRecord(std::size_t end) {
  TextRecord& record = parts_.records.back();
  if (end < record.textAt) end = record.textAt;
  if (end - record.textAt >= 2 && text_[end - 2] == '\r' && text_[end - 1] == '\n') end -= 2;
  record.textLength = end - record.textAt;
  inRecord_ = false;
}

void RecordWalk::run() {
  NumberCodec& codec = codec_;
  std::size_t p = 0;
  while (p < m_) {
    if (bytesAt(text_, m_, p, kLineTag)) {
      reporter_.progress({platform::Step::kRecord, static_cast<std::int64_t>(p)});
      if (inRecord_) finishRecord(p);
      inRecord_ = true;
      spanSaved_ = false;
      for (std::size_t i = 0; i < 4; ++i)
        codec.fieldBuffer[i] = p + 6 + i < m_ ? text_[p + 6 + i] : 0;
      digitsToNumber(codec);
      parts_.records.push_back({p, static_cast<std::uint32_t>(codec.numberRegister),
                                std::min(p + kLinePrefixSize, m_), 0});
      p += kLinePrefixSize;
      if (p >= m_) break;
    }
    const Label label = labelAt(p);
    if (label == Label::kUpper || label == Label::kMixed) {
      if (!parts_.upperLabel && !parts_.mixedLabel) parts_.labelAt = p;
      (label == Label::kUpper ? parts_.upperLabel : parts_.mixedLabel) = true;
    }
    switch (label) {
      case Label::kUpper:
        if (inRecord_) {
          finishRecord(p);
          return stop(p);
        }
        break;
      case Label::kMixed:
        spanSaved_ = inRecord_;
        savedEnd_ = p;
        break;
      case Label::kFinish:
        if (inRecord_) finishRecord(spanSaved_ ? savedEnd_ : p);
        return stop(p);
      case Label::kNone:
        break;
    }
    // Every test starts at a "[": the walk goes straight to the next one.
    const void* next = ++p < m_ ? std::memchr(text_ + p, '[', m_ - p) : nullptr;
    p = next ? static_cast<std::size_t>(static_cast<const unsigned char*>(next) - text_) : m_;
  }
  // The text ended with no finish line: a record still open ends with the text.
  parts_.ranToEnd = true;
  if (inRecord_) finishRecord(spanSaved_ ? savedEnd_ : m_);
  stop(m_);
}

}  // namespace

TextParts readTextParts(const unsigned char* text, std::size_t size, NumberCodec& codec,
                        platform::Reporter& reporter) {
  TextParts parts;
  scanHead(text, size, parts, codec, reporter);
  if (parts.headState != 5) return parts;
  RecordWalk(text, size, codec, reporter, parts).run();
  return parts;
}

}  // namespace speech
