// Where the parts of an SPC file lie: the head, each record and the bytes behind the records
// (the unknown data). The one reading of an SPC file's structure, shared by the conversion to
// text and by every conversion that builds a new SPC file on an original.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace speech {

// How the records of an SPC file end, and what the speech text writes for it.
enum class RecordsEnd {
  kAtFileEnd,      // the last record ends the file: no unknown data
  kOutOfSequence,  // a record number out of sequence, or a record that runs past the end of
                   // the file, ends the records: "UNKNOWN DATA" from its first byte on
  kBytesLeft,      // fewer bytes than a record's head are left: "Unknown DATA"
};

struct SpcRecordPlace {
  std::uint32_t lineNumber;  // the two-byte number
  std::size_t at;            // where the record's number stands
  std::size_t textAt;        // where its (keyed) text starts
  std::uint32_t textLength;  // its length field
};

struct SpcLayout {
  unsigned char header = 0;
  std::int32_t lineCount = 0;  // the four-byte field as a signed number
  std::vector<SpcRecordPlace> records;
  RecordsEnd end = RecordsEnd::kAtFileEnd;
  std::size_t tailAt = 0;  // the unknown data: from here to the end of the file
};

// Reads the structure of the `size` bytes at `spc` (at least the 5 bytes of the head). The
// records run while their numbers follow one another from the first (which may be any
// number) and each fits in the file.
SpcLayout readSpcLayout(const unsigned char* spc, std::size_t size);

}  // namespace speech
