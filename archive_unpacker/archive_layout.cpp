/*
 * Turns archive bytes held in memory into positions and lengths, and words the messages about a
 * damaged archive. Bounds are settled by inside before a byte is touched; the record readers build
 * on readField, and parseLocations builds on them. A reader fills its output only after its checks
 * pass, so a caller's values survive a failure. The result of parseLocations stays in
 * ArchiveFacts, where locationCount tells how many table slots belong to this archive.
 */
#include "archive_unpacker/archive_layout.h"

#include <string>

namespace archive {
namespace {

std::int64_t sizeOf(ByteView buffer) { return static_cast<std::int64_t>(buffer.size()); }

// The length is subtracted from the size, not added to the position, so a huge position cannot
// overflow. Four bytes at position 1 of a 4-byte buffer fail because 1 > 0.
bool inside(ByteView buffer, std::int64_t position, std::int64_t length) {
  return position >= 0 && length >= 0 && position <= sizeOf(buffer) - length;
}

std::string runsPastEnd(const ArchiveFacts& state, int displayNumber, std::int64_t position) {
  return damagedArchive(state.archiveName + ": Location " + std::to_string(displayNumber) +
                        " at position " + std::to_string(position) +
                        " runs past the end of the archive");
}

}  // namespace

int keyDigitsFor(std::int32_t key) {
  if (key < 10) return 1;
  if (key < 100) return 2;
  return 3;
}

void recordKey(ArchiveFacts& state, unsigned char key) {
  state.archiveKey = key;
  state.keyDigits = keyDigitsFor(key);
}

std::string tooShortProblem(std::string_view name, std::int64_t size) {
  return std::string(name) + ": too short to be an archive: " + std::to_string(size) +
         " bytes, the key byte at offset " + std::to_string(kKeyOffset) + " is missing";
}

std::string damagedArchive(std::string_view problem) {
  return std::string(problem) +
         "; the archive is damaged or incomplete; copy it from the game again";
}

bool readField(ByteView buffer, std::int64_t position, std::int32_t& value) {
  if (!inside(buffer, position, 4)) return false;
  const unsigned char* b = buffer.data() + position;
  // The bytes are widened to unsigned before shifting, so a high byte of 0x80 or more does not
  // shift into the sign of an int.
  std::uint32_t bits = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                       static_cast<std::uint32_t>(b[2]) << 16 |
                       static_cast<std::uint32_t>(b[3]) << 24;
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool passesRecordStart(ByteView buffer, std::int64_t p) {
  // The range check must come first: it covers all six bytes from p to p + 5 that the three tests
  // index.
  return inside(buffer, p, kRecordTestThird + 1) && buffer[p] != 0 &&
         buffer[p + kRecordTestSecond] != 0 && buffer[p + kRecordTestThird] != 0;
}

std::int64_t findRecordStart(ByteView buffer, std::int64_t from, std::int64_t count) {
  for (std::int64_t p = from; p < from + count; ++p)
    if (passesRecordStart(buffer, p)) return p;
  return -1;
}

bool readLocationRecord(ByteView buffer, std::int64_t position, std::int32_t& nameLength,
                        std::int32_t& contentLength) {
  std::int32_t name = 0, content = 0;
  if (!readField(buffer, position, name) || name < 0) return false;
  // The sum is 64-bit because position is, so a name length of 0x7FFFFFFF lands beyond the buffer
  // and is refused instead of wrapping round.
  if (!readField(buffer, position + 4 + name, content)) return false;
  if (content >= 0 && !inside(buffer, position + kLocationFixedSize + name, content)) return false;
  nameLength = name;
  contentLength = content;
  return true;
}

bool readEntryHeader(ByteView buffer, std::int64_t start, EntryHeader& entry) {
  EntryHeader e;
  e.start = start;
  if (!readField(buffer, start, e.nameLength) || e.nameLength < 0) return false;
  // Position of extraWord1, just behind the name. With start 0 and nameLength 2 the three words
  // lie at 6, 10 and 14, and the data at 18.
  std::int64_t words = start + 4 + e.nameLength;
  if (!readField(buffer, words, e.extraWord1) || !readField(buffer, words + 4, e.storedLength) ||
      !readField(buffer, words + 8, e.extraWord2) || e.storedLength < 0)
    return false;
  if (!inside(buffer, e.dataPosition(), e.storedLength)) return false;
  entry = e;
  return true;
}

void parseLocations(ByteView buffer, ArchiveFacts& state, platform::Reporter& reporter) {
  LocationTable& table = state.locationTable;
  // Reset before any return, so a walk that ends early cannot leave an earlier archive's count.
  state.locationCount = 0;

  // A run that finds no usable Location 1 starts no chain: positions left from an earlier
  // archive would be read in this one.
  std::int64_t first = findRecordStart(buffer, kFirstScanStart, kFirstScanEnd - kFirstScanStart);
  FirstLocation found;
  bool usable = false;
  if (first < 0) {
    reporter.error(damagedArchive(state.archiveName + ": no location starts between offsets " +
                                  std::to_string(kFirstScanStart) + " and " +
                                  std::to_string(kFirstScanEnd - 1)));
  } else if (!readLocationRecord(buffer, first, found.nameLength, found.contentLength)) {
    reporter.error(runsPastEnd(state, 1, first));
    found = FirstLocation{};
  } else {
    found.position = first;
    usable = true;
  }
  state.firstLocation = found;
  // A record at 15 with an 11-byte name and 100 content bytes gives 15 + 8 + 11 + 100 = 134. The 0
  // for an unusable Location 1 makes the loop return at its first test.
  table.start[0] =
      usable ? found.position + kLocationFixedSize + found.nameLength + found.contentLength : 0;

  for (int i = 0; i < kChainedLocationCount; ++i) {
    std::int64_t s = table.start[i];
    // A start equal to the size is how a complete chain of fewer than ten locations ends. A
    // negative contentLength can bring the start to 0 or below, or send the walk backwards; the
    // loop's fixed bound still ends it.
    if (s <= 0 || s >= sizeOf(buffer)) return;
    std::int32_t nameLength = 0, contentLength = 0;
    if (!readLocationRecord(buffer, s, nameLength, contentLength)) {
      reporter.error(runsPastEnd(state, i + 2, s));
      return;
    }
    table.nameLength[i] = nameLength;
    table.contentLength[i] = contentLength;
    table.start[i + 1] = s + kLocationFixedSize + nameLength + contentLength;
    // Raised only after the slot is filled, so it counts recorded locations alone. A failure at i
    // = 5 leaves 5 here and is reported as Location 7.
    state.locationCount = i + 1;
  }
}

}  // namespace archive
