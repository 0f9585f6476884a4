// What the unpacker knows of the archive, in one struct that the program owns and hands
// to every step of the byte path by reference: its size and key, its layout and location
// names, and the inflate buffer. How a run shows it is the program's own.
//
// Values carry over from one run to the next unless a step of the later run overwrites
// them (table slots beyond the newly recorded count keep what an earlier run left).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "archive_unpacker/archive_format.h"

namespace archive {

// Position and lengths of Location 1.
struct FirstLocation {
  std::int64_t position = 0;
  std::int32_t nameLength = 0;
  std::int32_t contentLength = 0;
};

// The chained locations: start[i] is where chained location i begins (start[0] comes from
// Location 1), start[i + 1] where the record after a recorded location i would begin.
struct LocationTable {
  std::array<std::int64_t, kChainedLocationCount + 1> start{};
  std::array<std::int32_t, kChainedLocationCount> nameLength{};
  std::array<std::int32_t, kChainedLocationCount> contentLength{};
};

// Bit registers of the name decoding; index 0 is the most significant bit.
struct KeyBits {
  std::array<int, 8> dataBits{};
  std::array<int, 8> keyBits{};
};

using LocationNameRow = std::array<unsigned char, kLocationNameRowSize>;

struct ArchiveFacts {
  // The archive's file name in the current folder, found in any case; every message about
  // the archive names it.
  std::string archiveName{kArchiveName};

  // The archive's size as the last measure or load found it.
  std::int64_t archiveSize = 0;
  std::int32_t archiveKey = 0;
  int keyDigits = 0;
  // Why the archive cannot be unpacked ("" when it can), for the program to show.
  std::string archiveProblem;

  // Layout found by parseLocations.
  FirstLocation firstLocation;
  LocationTable locationTable;
  int locationCount = 0;

  // Name decoding: row 0 is Location 1, row r is chained location r - 1.
  KeyBits bits;
  std::array<LocationNameRow, kLocationNameRows> locationNames{};

  // Set once the locations and their names are known.
  bool namesReady = false;

  // Extraction: kInflateBufferSize bytes, made (never zero-filled) when the first spc
  // member needs them; each member overwrites what it needs of them.
  std::unique_ptr<unsigned char[]> inflateBuffer;
};

}  // namespace archive
