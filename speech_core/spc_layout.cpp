/*
 * Walks an SPC file's records by their length fields and notes where each lies, why the walk ended
 * and where the unknown data begins.
 */
#include "speech_core/spc_layout.h"

#include "speech_core/speech_format.h"

namespace speech {
namespace {

std::uint32_t littleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

// Needs at least kSpcHeadSize bytes, as the head is read without a check.
SpcLayout readSpcLayout(const unsigned char* spc, std::size_t size) {
  SpcLayout layout;
  layout.header = spc[0];
  layout.lineCount = static_cast<std::int32_t>(littleEndian(spc + 1, 4));
  std::uint32_t expected = 0;
  // The first record's own number starts the sequence, so it always matches.
  if (size > kSpcHeadSize) expected = spc[5] | (size > kSpcHeadSize + 1 ? spc[6] << 8 : 0);
  std::size_t p = kSpcHeadSize;
  while (p + 1 < size) {
    const std::uint32_t lineNumber = littleEndian(spc + p, 2);
    if (lineNumber != expected || size - p < kRecordFixedSize) {
      layout.end = RecordsEnd::kOutOfSequence;
      break;
    }
    const std::uint32_t length = littleEndian(spc + p + 2, 4);
    // Compared by subtraction, which the check above keeps from going below zero.
    if (length > size - p - kRecordFixedSize) {
      layout.end = RecordsEnd::kOutOfSequence;
      break;
    }
    ++expected;
    layout.records.push_back({lineNumber, p, p + kRecordFixedSize, length});
    p += kRecordFixedSize + length;
    // One to five bytes left cannot hold a record's fixed part: at p = 20, size 25 ends here, size
    // 26 goes on.
    if (p < size && p + 5 >= size) {
      layout.end = RecordsEnd::kBytesLeft;
      break;
    }
  }
  // A byte the record loop never reaches (the last of a 6-byte file) is unknown data too.
  if (layout.end == RecordsEnd::kAtFileEnd && p < size) layout.end = RecordsEnd::kBytesLeft;
  layout.tailAt = p;
  return layout;
}

}  // namespace speech
