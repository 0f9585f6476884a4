/*
 * Builds the header entry of a PO file and reads its values back. On the way out, spcSourceOf
 * measures an SPC file, spcSourceValue turns the result into one line of text, and headerEntry
 * joins such lines with the other fields into the entry's single translation. On the way back,
 * headerValue picks the first field of a name, and readSpcSource splits a source line into name,
 * size and CRC-32. No state is kept between calls, but the writer and the parser must agree on the
 * shape of the source line.
 */
#include "po_exchange/po_header.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "po_exchange/game_text.h"

namespace po {
namespace {

// The result is a view into `text` and must not outlive its bytes. Blank text returns early, since
// substr would throw at npos.
std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

void addField(std::string& header, std::string_view name, std::string_view value) {
  header += name;
  header += ": ";
  header += value;
  header += '\n';
}

}  // namespace

SpcSource spcSourceOf(std::string_view name, const unsigned char* bytes, std::size_t size) {
  SpcSource source;
  source.name = std::string(name);
  source.size = size;
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most a uInt of bytes at a time.
  for (std::size_t done = 0; done < size;) {
    // Half the uInt range keeps the cast below lossless. An empty file makes no pass and keeps the
    // CRC 0.
    const std::size_t part =
        std::min<std::size_t>(size - done, std::numeric_limits<uInt>::max() / 2);
    crc = crc32(crc, bytes + done, static_cast<uInt>(part));
    done += part;
  }
  source.crc32 = static_cast<std::uint32_t>(crc);
  return source;
}

std::string spcSourceValue(const SpcSource& source) {
  char tail[64];
  // At most 42 characters (20 digits of size, 8 of CRC), so `tail` never cuts them off. The zero
  // padding matters: readSpcSource accepts exactly 8 hex digits.
  const int length = std::snprintf(tail, sizeof tail, " %llu bytes crc32 %08x",
                                   static_cast<unsigned long long>(source.size), source.crc32);
  return source.name + std::string(tail, static_cast<std::size_t>(length));
}

bool readSpcSource(std::string_view value, SpcSource& source) {
  value = trimmed(value);
  // From the end: "<size> bytes crc32 <hex>"; the name is everything in front.
  auto lastWord = [&](std::string_view& word) {
    // "my file.spc 174 bytes crc32 0a1b2c3d" gives up "0a1b2c3d", "crc32", "bytes" and "174" in
    // turn, leaving "my file.spc".
    const std::size_t space = value.rfind(' ');
    if (space == std::string_view::npos) return false;
    word = value.substr(space + 1);
    value = trimmed(value.substr(0, space));
    return !word.empty();
  };
  std::string_view hex, crcLabel, bytesLabel, size;
  // Nineteen digits stay below 2^64, so the sum over `size` cannot wrap.
  if (!lastWord(hex) || !lastWord(crcLabel) || !lastWord(bytesLabel) || !lastWord(size) ||
      value.empty() || crcLabel != "crc32" || bytesLabel != "bytes" || hex.size() != 8 ||
      size.size() > 19)
    return false;
  std::uint32_t crc = 0;
  for (char c : hex) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    crc = crc << 4 | static_cast<std::uint32_t>(digit);
  }
  std::uint64_t bytes = 0;
  for (char c : size) {
    if (c < '0' || c > '9') return false;
    bytes = bytes * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Written only once every check has passed: on false, `source` is unchanged.
  source.name = std::string(value);
  source.size = bytes;
  source.crc32 = crc;
  return true;
}

PoEntry headerEntry(const HeaderFields& fields) {
  std::string header;
  addField(header, "Project-Id-Version", fields.projectId);
  addField(header, "PO-Revision-Date", fields.revisionDate);
  addField(header, "Last-Translator", fields.lastTranslator);
  addField(header, "Language-Team", fields.languageTeam);
  addField(header, "Language", fields.language);
  addField(header, "MIME-Version", "1.0");
  addField(header, "Content-Type", "text/plain; charset=UTF-8");
  addField(header, "Content-Transfer-Encoding", "8bit");
  addField(header, kGameCharsetField, fields.gameCharset);
  for (const SpcSource& source : fields.sources)
    addField(header, kSpcSourceField, spcSourceValue(source));
  PoEntry entry;
  entry.translatorComments = fields.translatorComments;
  entry.translations.push_back(std::move(header));
  return entry;
}

std::string headerValue(const PoFile& file, std::string_view name) {
  const std::vector<std::string> values = file.headerValues(name);
  return values.empty() ? std::string() : std::string(trimmed(values.front()));
}

HeaderFields translatorFieldsOf(const PoFile& file) {
  HeaderFields fields;
  fields.projectId = headerValue(file, "Project-Id-Version");
  fields.revisionDate = headerValue(file, "PO-Revision-Date");
  fields.lastTranslator = headerValue(file, "Last-Translator");
  fields.languageTeam = headerValue(file, "Language-Team");
  fields.language = headerValue(file, "Language");
  if (const PoEntry* header = file.header()) fields.translatorComments = header->translatorComments;
  return fields;
}

// A field that is present but blank counts as missing.
std::string gameCharsetOf(const PoFile& file) {
  std::string charset = headerValue(file, kGameCharsetField);
  return charset.empty() ? std::string(kAsciiCharset) : charset;
}

}  // namespace po
