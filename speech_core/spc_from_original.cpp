/*
 * Copies an SPC file piece by piece into an output block, putting new texts and lengths between
 * the original's own bytes. The layout must have been read from this same original, since its
 * offsets are used unchecked.
 */
#include "speech_core/spc_from_original.h"

#include "speech_core/speech_format.h"

namespace speech {

bool spcFromOriginal(const unsigned char* original, std::size_t size, const SpcLayout& layout,
                     const std::vector<std::string_view>& texts, OutputBlock& out,
                     std::string& error) {
  if (texts.size() != layout.records.size()) {
    error = "the original has " + std::to_string(layout.records.size()) + " records, but " +
            std::to_string(texts.size()) + " texts were given";
    return false;
  }
  std::string& spc = out.block();
  spc.append(reinterpret_cast<const char*>(original), kSpcHeadSize);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view text = texts[i];
    // The length field below fills only two bytes, so a longer text would be cut. Earlier records
    // are already in `out` by now: false leaves it partly filled.
    if (text.size() > kMaxTextLength) {
      error = "the text of record " + std::to_string(i + 1) + " has " +
              std::to_string(text.size()) + " bytes; an SPC record holds at most 65535";
      return false;
    }
    const SpcRecordPlace& record = layout.records[i];
    spc.append(reinterpret_cast<const char*>(original + record.at), 2);
    // Low byte first: a text of 300 bytes (0x012C) gives 2C 01 00 00.
    const char length[4] = {static_cast<char>(text.size() & 0xFF),
                            static_cast<char>(text.size() >> 8 & 0xFF), 0, 0};
    spc.append(length, 4);
    appendKeyed(spc, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                kSpcTextKey & 0xFF);
    if (!out.flushIfFull(error)) return false;
  }
  // The tail starts where the record walk stopped; with tailAt equal to size it is empty.
  return out.append(original + layout.tailAt, size - layout.tailAt, error);
}

// Reading uses the same appendKeyed call and key as writing, which turns keyed bytes back into
// plain ones.
std::string originalRecordText(const unsigned char* original, const SpcRecordPlace& record) {
  std::string text;
  appendKeyed(text, original + record.textAt, record.textLength, kSpcTextKey & 0xFF);
  return text;
}

}  // namespace speech
