// The table of decoded location names that the status display shows.
//
// Row 0 holds Location 1, row r chained location r - 1. A row holds at most 255 bytes: a
// longer name is clipped to its first 255 bytes. No byte value ends a name.
#pragma once

#include <cstddef>

#include "archive_unpacker/archive_facts.h"
#include "archive_unpacker/archive_layout.h"

namespace archive {

// Copies the stored names of Location 1 and of the recorded chained locations from
// `bytes` into their rows, then calls decodeLocationNames. Needs the key set-up.
void copyLocationNames(ByteView bytes, ArchiveFacts& state);

// Decodes in place the first eight bytes of row 0, whatever Location 1's name length (its
// later bytes stay as stored), and every name byte of rows 1..locationCount.
void decodeLocationNames(ArchiveFacts& state);

// Bytes of row `row` that belong to its name: the recorded nameLength, clipped to 0..255.
std::size_t locationNameLength(const ArchiveFacts& state, int row);

}  // namespace archive
