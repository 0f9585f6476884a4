// Laying out a MythQuilter.dat from member files, for tests, benchmarks and trying the
// unpacker without the game.
//
// The archive: "MythQuilterDAT", the key byte, the filler, Location 1, then the chained
// locations 0..n-1; chained location 1 holds the d2d members as stored, chained location 4
// the spc members compressed with zlib. Every name is stored XORed with the key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive_unpacker/archive_format.h"

namespace devtools {

struct SampleMember {
  std::string name;
  std::vector<unsigned char> bytes;
};

struct SampleArchivePlan {
  unsigned char key = 0x5A;
  // Bytes between the key and Location 1.
  std::vector<unsigned char> filler;
  std::string firstLocationName = "MythQuilter";
  std::array<std::string, archive::kChainedLocationCount> locationNames = {
      "system", "d2d", "map", "sound", "spc", "effect", "model", "texture", "font", "interface"};
  // Number of chained locations laid out (the member locations need 2 and 5).
  int chainedLocations = archive::kChainedLocationCount;
  // Bytes between a member location's contentLength field and its first entry.
  std::vector<unsigned char> entryLeadIn;
  std::vector<SampleMember> d2dMembers;
  std::vector<SampleMember> spcMembers;
};

// Where the builder put things, for checks against what the unpacker finds.
struct SampleArchiveLayout {
  std::int64_t firstLocation = 0;
  // Start of each chained location, and where the record after the last would begin.
  std::vector<std::int64_t> chainedStarts;
  // Position of each member location's contentLength field (where its entry walk begins).
  std::int64_t d2dWalkStart = 0;
  std::int64_t spcWalkStart = 0;
  std::vector<std::int64_t> d2dEntries;
  std::vector<std::int64_t> spcEntries;
  // The stored (compressed) bytes of each spc member.
  std::vector<std::vector<unsigned char>> spcStored;
};

// Lays out `plan` into `bytes`. Fails with `error` when zlib cannot compress a member,
// when members are given for a location that is not laid out, or when a length does not
// fit its signed 32-bit field.
bool buildSampleArchive(const SampleArchivePlan& plan, std::vector<unsigned char>& bytes,
                        SampleArchiveLayout& layout, std::string& error);

// Checks that the unpacker finds Location 1 and the first entry of each non-empty member
// location of the archive `bytes` where `layout` says they are. Fails with `error` saying
// which is not found.
bool checkSampleArchive(const std::vector<unsigned char>& bytes, const SampleArchiveLayout& layout,
                        std::string& error);

}  // namespace devtools
