// The header of the PO files spcpo writes: the fields that translation tools and `msgfmt
// --check` look for, the game's character set, and the SPC files the entries were made
// from, with the size and CRC-32 of each, so that import and check can tell whether a PO
// file was made from these very files. No field holds a time: an export run twice gives
// the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "po_exchange/po_file.h"

namespace po {

constexpr std::string_view kGameCharsetField = "X-Game-Charset";
constexpr std::string_view kSpcSourceField = "X-Spc-Source";

// An SPC file as a header names it: "0001.spc 174 bytes crc32 0a1b2c3d".
struct SpcSource {
  std::string name;
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;

  bool sameFile(const SpcSource& other) const { return size == other.size && crc32 == other.crc32; }
};

// The source line of the SPC file `name` of `size` bytes at `bytes`.
SpcSource spcSourceOf(std::string_view name, const unsigned char* bytes, std::size_t size);

// "<name> <size> bytes crc32 <8 lower-case hex digits>".
std::string spcSourceValue(const SpcSource& source);

// Reads a value that spcSourceValue wrote (the name may hold spaces); false when `value`
// is not of that shape.
bool readSpcSource(std::string_view value, SpcSource& source);

// What a header holds besides its fixed fields (MIME-Version, Content-Type with UTF-8,
// Content-Transfer-Encoding).
struct HeaderFields {
  std::string projectId;  // Project-Id-Version
  // The translator's own fields, empty in a fresh export: update carries them over.
  std::string revisionDate;    // PO-Revision-Date
  std::string lastTranslator;  // Last-Translator
  std::string languageTeam;    // Language-Team
  std::string language;        // Language
  std::vector<std::string> translatorComments;
  std::string gameCharset;         // X-Game-Charset
  std::vector<SpcSource> sources;  // X-Spc-Source, one line each, in order
};

// The header entry of `fields`.
PoEntry headerEntry(const HeaderFields& fields);

// The translator's fields and comments of the header of `file` (the rest left empty).
HeaderFields translatorFieldsOf(const PoFile& file);

// The first value of the header field `name` of `file`, without the spaces around it;
// empty when there is none.
std::string headerValue(const PoFile& file, std::string_view name);

// The game's character set that `file` names in X-Game-Charset; kAsciiCharset (game_text.h)
// when it names none.
std::string gameCharsetOf(const PoFile& file);

}  // namespace po
