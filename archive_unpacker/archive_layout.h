// Reading the records of an archive held in memory: fields, the record-start test, the
// location chain and the member entries.
//
// Positions and lengths are taken in 64-bit arithmetic from the signed 32-bit fields, and
// every read is checked against the buffer: nothing outside it is ever touched.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "archive_unpacker/archive_facts.h"
#include "platform/reporter.h"

namespace archive {

// The bytes of a whole archive, or of any part of one.
using ByteView = std::span<const unsigned char>;

// Decimal digits of a key byte: 1 below 10, 2 below 100, else 3.
int keyDigitsFor(std::int32_t key);

// Records `key` as the archive's key byte: sets archiveKey and keyDigits.
void recordKey(ArchiveFacts& state, unsigned char key);

// Why an archive named `name` of `size` bytes cannot be unpacked when it is too short to
// hold its key byte.
std::string tooShortProblem(std::string_view name, std::int64_t size);

// `problem`, which shows the archive damaged or cut short, with what to do about it:
// "<problem>; the archive is damaged or incomplete; copy it from the game again".
std::string damagedArchive(std::string_view problem);

// Sets `value` to the signed little-endian 32-bit field at `position`.
// Returns false when the field does not lie wholly inside `buffer`.
bool readField(ByteView buffer, std::int64_t position, std::int32_t& value);

// True when the bytes at p, p + 4 and p + 5 all lie inside `buffer` and are non-zero.
bool passesRecordStart(ByteView buffer, std::int64_t p);

// The first of the positions from, from + 1, ..., from + count - 1 that passes the
// record-start test, or -1 when none does.
std::int64_t findRecordStart(ByteView buffer, std::int64_t from, std::int64_t count);

// Reads the lengths of the LocationRecord at `position`. Returns false when its fields or
// name, or a non-negative content, run past the end of `buffer`, or its nameLength is
// negative. A negative contentLength is accepted as it stands.
bool readLocationRecord(ByteView buffer, std::int64_t position, std::int32_t& nameLength,
                        std::int32_t& contentLength);

// One EntryRecord as found in the archive.
struct EntryHeader {
  std::int64_t start = 0;
  std::int32_t nameLength = 0;
  std::int32_t extraWord1 = 0;
  std::int32_t storedLength = 0;
  std::int32_t extraWord2 = 0;
  std::int64_t namePosition() const { return start + 4; }
  std::int64_t dataPosition() const { return start + kEntryFixedSize + nameLength; }
  std::int64_t end() const { return dataPosition() + storedLength; }
};

// Reads the EntryRecord at `start`. Returns false when a length is negative or the record
// with its name and data does not lie wholly inside `buffer`.
bool readEntryHeader(ByteView buffer, std::int64_t start, EntryHeader& entry);

// Finds Location 1 (first record-start position in 15..499) and walks the chained
// locations 0..9 behind it in `buffer`, setting firstLocation, locationTable and
// locationCount. A missing Location 1 records nothing, and a location that runs past the
// end of the archive ends the walk; both are reported as errors about a damaged archive. A start
// position that is not positive or lies at or beyond the end of `buffer` ends the walk quietly.
void parseLocations(ByteView buffer, ArchiveFacts& state, platform::Reporter& reporter);

}  // namespace archive
