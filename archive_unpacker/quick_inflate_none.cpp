#include "archive_unpacker/member_inflate.h"

namespace archive {

// This build has no decoder quicker than zlib's own.
bool inflateQuickly(const unsigned char*, std::size_t, unsigned char*, std::size_t,
                    std::size_t&) {
  return false;
}

}  // namespace archive
