// Inflating one zlib-compressed member into a caller's buffer, with the results zlib's
// uncompress gives, by the quickest decoder the build has.
#pragma once

#include <cstddef>

namespace archive {

// Inflates the zlib stream at `data` (`length` bytes; bytes after the stream's end are
// ignored) into `out`, which holds `capacity` bytes. Returns zlib's code and sets `produced`
// exactly as uncompress would: Z_OK with the inflated size; Z_BUF_ERROR (-5) when the
// stream inflates to more than `capacity` bytes; Z_DATA_ERROR (-3) when its header, its
// data or its Adler-32 is wrong or it is cut short; Z_MEM_ERROR (-4) without memory.
int inflateMember(const unsigned char* data, std::size_t length, unsigned char* out,
                  std::size_t capacity, std::size_t& produced);

// The build's quicker decoder, tried first: true when it inflated the whole stream and its
// Adler-32 matched (`produced` set); false leaves the stream, whatever is wrong with it, to
// zlib's uncompress, which gives the code. A build without one always returns false.
// libdeflate accepts a few streams that no compressor writes and zlib refuses, such as a
// dynamic block declaring 31 or 32 distance codes: those inflate instead of failing.
bool inflateQuickly(const unsigned char* data, std::size_t length, unsigned char* out,
                    std::size_t capacity, std::size_t& produced);

}  // namespace archive
