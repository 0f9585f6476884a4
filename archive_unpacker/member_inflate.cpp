#include "archive_unpacker/member_inflate.h"

#include <zlib.h>

#ifdef TOOLKIT_LIBDEFLATE
#include <libdeflate.h>

#include <memory>
#endif

namespace archive {

#ifdef TOOLKIT_LIBDEFLATE
namespace {

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool inflateQuickly(const unsigned char* data, std::size_t length, unsigned char* out,
                    std::size_t capacity, std::size_t& produced) {
  // One decompressor per thread, made at the first member and kept.
  thread_local const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) return false;
  std::size_t size = 0;
  if (libdeflate_zlib_decompress(decompressor.get(), data, length, out, capacity, &size) !=
      LIBDEFLATE_SUCCESS)
    return false;
  produced = size;
  return true;
}
#else
// This build has no decoder quicker than zlib's own.
bool inflateQuickly(const unsigned char*, std::size_t, unsigned char*, std::size_t, std::size_t&) {
  return false;
}
#endif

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
