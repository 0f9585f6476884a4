/*
 * Fills fixed-size rows with location names from the archive bytes and decodes them in place.
 * Copying and decoding take their row lengths from the recorded name length, except for row 0,
 * which has a fixed decoding length.
 */
#include "archive_unpacker/location_names.h"

#include <algorithm>
#include <cstring>

#include "archive_unpacker/key_bits.h"

namespace archive {
namespace {

void copyRow(ByteView bytes, ArchiveFacts& state, int row, std::int64_t recordPosition) {
  std::size_t length = locationNameLength(state, row);
  // The name bytes start 4 bytes into the record.
  std::int64_t from = recordPosition + 4;
  std::int64_t size = static_cast<std::int64_t>(bytes.size());
  // A name that would run past the end of the archive is not copied at all.
  if (from < 0 || from > size - static_cast<std::int64_t>(length)) return;
  std::memcpy(state.locationNames[row].data(), bytes.data() + from, length);
}

void decodeRow(ArchiveFacts& state, int row, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    state.locationNames[row][i] = decodeByte(state.bits, state.locationNames[row][i]);
}

}  // namespace

std::size_t locationNameLength(const ArchiveFacts& state, int row) {
  std::int32_t recorded =
      row == 0 ? state.firstLocation.nameLength : state.locationTable.nameLength[row - 1];
  // A negative recorded length becomes 0, so the cast cannot turn it into a huge size.
  return static_cast<std::size_t>(
      std::clamp<std::int64_t>(recorded, 0, static_cast<std::int64_t>(kLocationNameRowSize)));
}

void copyLocationNames(ByteView bytes, ArchiveFacts& state) {
  copyRow(bytes, state, 0, state.firstLocation.position);
  for (int r = 1; r <= state.locationCount; ++r)
    copyRow(bytes, state, r, state.locationTable.start[r - 1]);
  // Decoding is its own inverse: a second call on the same rows would bring the stored bytes back.
  decodeLocationNames(state);
}

void decodeLocationNames(ArchiveFacts& state) {
  decodeRow(state, 0, kFirstLocationDecodedBytes);
  for (int r = 1; r <= state.locationCount; ++r) decodeRow(state, r, locationNameLength(state, r));
}

}  // namespace archive
