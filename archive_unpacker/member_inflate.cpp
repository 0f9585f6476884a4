#include "archive_unpacker/member_inflate.h"

#include <zlib.h>

namespace archive {

int inflateMember(const unsigned char* data, std::size_t length, unsigned char* out,
                  std::size_t capacity, std::size_t& produced) {
  if (inflateQuickly(data, length, out, capacity, produced)) return Z_OK;
  // A failed stream is inflated again by zlib itself: its code is the one to report.
  uLongf size = static_cast<uLongf>(capacity);
  const int code = ::uncompress(out, &size, data, static_cast<uLong>(length));
  produced = size;
  return code;
}

}  // namespace archive
