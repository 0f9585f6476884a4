/*
 * Inflates a zlib stream with libdeflate, using a decompressor that each thread keeps to itself,
 * so calls on different threads share no state.
 */
#include "archive_unpacker/member_inflate.h"

#include <libdeflate.h>

#include <memory>

namespace archive {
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
  // Passing &size lets the output be shorter than capacity; with null, libdeflate demands an exact
  // fill. produced stays untouched on failure.
  if (libdeflate_zlib_decompress(decompressor.get(), data, length, out, capacity, &size) !=
      LIBDEFLATE_SUCCESS)
    return false;
  produced = size;
  return true;
}

}  // namespace archive
