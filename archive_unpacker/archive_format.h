// Layout constants of the game archive MythQuilter.dat and of the unpacker's outputs.
//
// Archive: 14 bytes not interpreted, the key byte at offset 14, filler up to the first
// position (below 500) that passes the record-start test, then Location 1 and the chained
// locations 0..9 back to back. Every multi-byte field is a signed 32-bit little-endian value.
//
// LocationRecord at P: nameLength (4), name (nameLength, keyed), contentLength (4), content.
// EntryRecord at E:    nameLength (4), name (nameLength, keyed), extraWord1 (4),
//                      storedLength (4), extraWord2 (4), data (storedLength, not keyed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace archive {

constexpr std::string_view kArchiveName = "MythQuilter.dat";
constexpr std::int64_t kKeyOffset = 14;
// Shortest archive that holds its key byte.
constexpr std::int64_t kMinArchiveSize = kKeyOffset + 1;

// The first-record scan tries positions kFirstScanStart .. kFirstScanEnd - 1.
constexpr std::int64_t kFirstScanStart = 15;
constexpr std::int64_t kFirstScanEnd = 500;
// A record passes the record-start test when the bytes at p, p + 4 and p + 5 are non-zero.
constexpr std::int64_t kRecordTestSecond = 4;
constexpr std::int64_t kRecordTestThird = 5;

constexpr int kChainedLocationCount = 10;
// Fixed bytes of a LocationRecord around its name: nameLength and contentLength.
constexpr std::int64_t kLocationFixedSize = 8;
// Fixed bytes of an EntryRecord: nameLength, extraWord1, storedLength, extraWord2.
constexpr std::int64_t kEntryFixedSize = 16;
// The first entry of a member location lies within this many positions of its walk start.
constexpr std::int64_t kEntryWindow = 500;

// Chained locations that hold members, and the folders their members are written to.
constexpr int kD2dLocation = 1;
constexpr int kSpcLocation = 4;
constexpr std::string_view kD2dFolder = "d2d";
constexpr std::string_view kSpcFolder = "spc";

// Rows of the decoded location-name table: Location 1, then chained locations 0..9.
constexpr int kLocationNameRows = kChainedLocationCount + 1;
constexpr std::size_t kLocationNameRowSize = 255;
// Only this many leading bytes of Location 1's name are decoded.
constexpr std::size_t kFirstLocationDecodedBytes = 8;

// Output path "d2d/" or "spc/" + name + terminator fits 256 bytes.
constexpr std::size_t kMaxEntryNameLength = 251;
// Every SPC member inflates into one buffer of this size; a larger one fails to inflate.
constexpr std::size_t kInflateBufferSize = 20'000'000;
// Compressed bytes of the last member that failed to inflate.
constexpr std::string_view kErrorFileName = "ErrorFile";

}  // namespace archive
