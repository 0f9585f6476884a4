// How a text that should hold the game's own bytes was saved: its encoding and its line
// ends. Editors on every system re-save a speech text as they see fit (a byte order mark in
// front, UTF-16, LF or CR line ends); the programs that read such texts tell these cases
// apart here, so that each one gets the same answer everywhere.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

enum class TextEncoding {
  kPlain,    // the bytes as they stand
  kUtf8Bom,  // led by a UTF-8 byte order mark, EF BB BF
  kUtf16,    // saved as UTF-16: no longer the game's bytes
};

constexpr std::size_t kUtf8BomSize = 3;

// kUtf16 when `data` begins with a UTF-16 byte order mark (FF FE or FE FF), or when in more
// than half of the byte pairs among its first 4096 bytes one and the same side is zero and
// the other is not (UTF-16 without a mark); else kUtf8Bom when it begins with EF BB BF;
// else kPlain.
TextEncoding detectEncoding(const unsigned char* data, std::size_t size);

enum class LineEnd {
  kNone,  // no line end at all
  kCrLf,  // CR LF, as the game's tools write them
  kLf,    // LF alone
  kCr,    // CR alone
};

// The kind of the first line end in `data`. A CR that is the last byte counts as alone.
LineEnd firstLineEnd(const unsigned char* data, std::size_t size);

// `data` with every LF alone and every CR alone written as CR LF; CR LF pairs stay as they
// are. A CR that is the last byte counts as alone.
std::vector<unsigned char> withCrLfLineEnds(const unsigned char* data, std::size_t size);

}  // namespace platform
