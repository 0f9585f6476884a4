#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "po_exchange/byte_scan.h"
#include "po_exchange/po_file.h"

namespace po {
namespace {

// The widest line gettext writes, in columns.
constexpr std::size_t kLineWidth = 79;

// The escape of byte `c` without its backslash ("n" for LF), or nullptr when it stands as
// it is. Control characters without a letter are written in octal.
constexpr const char* letterEscape(unsigned char c) {
  switch (c) {
    case '\\':
      return "\\";
    case '"':
      return "\"";
    case '\n':
      return "n";
    case '\t':
      return "t";
    case '\r':
      return "r";
    case '\a':
      return "a";
    case '\b':
      return "b";
    case '\f':
      return "f";
    case '\v':
      return "v";
    default:
      return nullptr;
  }
}

// The columns that each byte takes once escaped, a UTF-8 sequence counted at its first byte;
// kDecoded where the sequence's code point decides.
constexpr unsigned char kDecoded = 0xFF;
struct ByteColumns {
  unsigned char of[256] = {};
  constexpr ByteColumns() {
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      if (c < 0x20 || c == 0x7F || c == '\\' || c == '"')
        of[c] = letterEscape(byte) ? 2 : 4;
      else if (c < 0x80)
        of[c] = 1;
      else if (c < 0xC0)
        of[c] = 0;  // inside a sequence
      else if (c < 0xE0)
        of[c] = 1;  // up to U+07FF: none is wide
      else
        of[c] = kDecoded;
    }
  }
};
constexpr ByteColumns kByteColumns;

// The bytes that a PO string holds escaped: control characters, DEL, '"' and '\\'.
constexpr auto needsEscape = [](unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '"' || c == '\\';
};
constexpr auto mayNeedEscape = [](std::uint64_t word) {
  return scan::bytesBelow(word, 0x20) | scan::bytesEqual(word, 0x7F) | scan::bytesEqual(word, '"') |
         scan::bytesEqual(word, '\\');
};

// What appendEscaped() sees of a text besides its escapes, which decides how it is written.
struct TextSeen {
  bool lineEndInside = false;  // a line end before its last byte
  bool highBytes = false;      // a byte above 0x7F
};

// Appends `text` escaped to `out`, in one pass with the look at what else it holds.
TextSeen appendEscaped(std::string& out, std::string_view text) {
  TextSeen seen;
  std::uint64_t allBytes = 0;  // every byte or-ed, for the high bit
  std::size_t runStart = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Eight bytes at a time while none is escaped, else byte by byte to the word's end.
    std::size_t end = text.size();
    if (end - at >= 8) {
      const std::uint64_t word = scan::wordAt(text.data() + at);
      allBytes |= word;
      if (mayNeedEscape(word) == 0) {
        at += 8;
        continue;
      }
      end = at + 8;
    } else {
      for (std::size_t i = at; i < end; ++i) allBytes |= static_cast<unsigned char>(text[i]);
    }
    for (; at < end; ++at) {
      const auto c = static_cast<unsigned char>(text[at]);
      if (!needsEscape(c)) continue;
      if (c == '\n' && at + 1 < text.size()) seen.lineEndInside = true;
      out.append(text.data() + runStart, at - runStart);
      runStart = at + 1;
      out += '\\';
      if (const char* letter = letterEscape(c)) {
        out += *letter;
      } else {
        out += static_cast<char>('0' + (c >> 6));
        out += static_cast<char>('0' + ((c >> 3) & 7));
        out += static_cast<char>('0' + (c & 7));
      }
    }
  }
  out.append(text.data() + runStart, text.size() - runStart);
  seen.highBytes = scan::highBytes(allBytes) != 0;
  return seen;
}

// True for the code points that terminals show two columns wide (East Asian wide and full
// width forms).
bool wideCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

// The columns of the character of three or four bytes whose first byte is at `at` of `text`.
std::size_t decodedColumnsAt(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  const std::size_t length = c < 0xF0 ? 3 : 4;
  if (text.size() - at < length) return 1;
  char32_t code = c & (length == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return wideCodePoint(code) ? 2 : 1;
}

// The columns that the byte at `at` of `text` takes once escaped.
inline std::size_t columnsAt(std::string_view text, std::size_t at) {
  const unsigned char columns = kByteColumns.of[static_cast<unsigned char>(text[at])];
  return columns != kDecoded ? columns : decodedColumnsAt(text, at);
}

// Whether `text` escaped takes more than `room` columns.
bool widerThan(std::string_view text, std::size_t room) {
  if (text.size() <= room / 4) return false;  // no byte takes more than four
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size(); ++at)
    if ((columns += columnsAt(text, at)) > room) return true;
  return false;
}

void appendQuotedLine(std::string& out, std::string_view prefix, std::string_view text) {
  out += prefix;
  out += '"';
  appendEscaped(out, text);
  out += "\"\n";
}

// `segment` (a string's text up to and including a line end, or its last part) on lines of
// `prefix` and a quoted piece, each piece ending after a space where the line would pass
// kLineWidth otherwise; a piece without a space runs on to its first space.
void appendWrapped(std::string& out, std::string_view prefix, std::string_view segment) {
  const std::size_t room = kLineWidth - prefix.size() - 2;  // the two quotes
  // A segment that fits is one line: written at once, taken back when it does not fit.
  const std::size_t start = out.size();
  out += prefix;
  out += '"';
  const std::size_t textStart = out.size();
  const TextSeen seen = appendEscaped(out, segment);
  if (seen.highBytes ? !widerThan(segment, room) : out.size() - textStart <= room) {
    out += "\"\n";
    return;
  }
  out.resize(start);
  std::size_t lineStart = 0, columns = 0;
  std::size_t breakAt = 0, columnsAtBreak = 0;  // after the line's last space; 0: none
  for (std::size_t at = 0; at < segment.size(); ++at) {
    const std::size_t width = columnsAt(segment, at);
    if (columns + width > room && breakAt > lineStart) {
      appendQuotedLine(out, prefix, segment.substr(lineStart, breakAt - lineStart));
      lineStart = breakAt;
      columns -= columnsAtBreak;
    }
    columns += width;
    if (segment[at] != ' ') continue;
    if (columns > room) {  // a piece without a space ran past the line: it ends here
      appendQuotedLine(out, prefix, segment.substr(lineStart, at + 1 - lineStart));
      lineStart = at + 1;
      columns = 0;
    } else {
      breakAt = at + 1;
      columnsAtBreak = columns;
    }
  }
  if (lineStart < segment.size()) appendQuotedLine(out, prefix, segment.substr(lineStart));
}

// `keyword "text"` behind `prefix` ("", "#~ ", "#| ", "#~| "): on one line when it fits and
// has no line end before its last character, else `keyword ""` and a line for each line of
// the text, wrapped at spaces unless `wrap` is false.
void appendString(std::string& out, std::string_view prefix, std::string_view keyword,
                  std::string_view text, bool wrap) {
  // Written on one line at once, taken back when it has a line end inside or does not fit:
  // an ASCII text takes as many columns as it takes bytes escaped.
  const std::size_t start = out.size();
  if (!prefix.empty()) out += prefix;
  out += keyword;
  out += " \"";
  const std::size_t textStart = out.size();
  const TextSeen seen = appendEscaped(out, text);
  const std::size_t room = kLineWidth - prefix.size() - keyword.size() - 3;
  if (!seen.lineEndInside &&
      (!wrap || (seen.highBytes ? !widerThan(text, room) : out.size() - textStart <= room))) {
    out += "\"\n";
    return;
  }
  out.resize(start);
  out += prefix;
  out += keyword;
  out += " \"\"\n";
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
    if (wrap)
      appendWrapped(out, prefix, text.substr(0, size));
    else
      appendQuotedLine(out, prefix, text.substr(0, size));
    text.remove_prefix(size);
  }
}

// Comment lines `marker` + " " + text; a comment of several lines gives a line for each.
void appendComments(std::string& out, std::string_view marker,
                    const std::vector<std::string>& comments) {
  for (std::string_view comment : comments) {
    while (true) {
      const std::size_t end = comment.find('\n');
      const std::string_view line = comment.substr(0, end);
      out += marker;
      if (!line.empty()) {
        out += ' ';
        out += line;
      }
      out += '\n';
      if (end == std::string_view::npos) break;
      comment.remove_prefix(end + 1);
    }
  }
}

void appendFlags(std::string& out, const std::vector<std::string>& flags) {
  bool first = true;
  for (const std::string& flag : flags) {
    if (flag.empty()) continue;
    out += first ? "#, " : ", ";
    out += flag;
    first = false;
  }
  if (!first) out += '\n';
}

// About the size of `entry` written: its texts, a tenth more for escapes and line breaks,
// and its keywords.
std::size_t writtenSizeAbout(const PoEntry& entry) {
  std::size_t size = 64 + entry.id.size();
  for (const auto* list : {&entry.translatorComments, &entry.extractedComments, &entry.references,
                           &entry.flags, &entry.translations})
    for (const std::string& text : *list) size += text.size() + 12;
  for (const auto* text :
       {&entry.previousContext, &entry.previousId, &entry.context, &entry.idPlural})
    if (*text) size += (*text)->size() + 16;
  return size + size / 10;
}

}  // namespace

void appendPoEntry(std::string& out, const PoEntry& entry) {
  if (!out.empty()) out += '\n';
  appendComments(out, "#", entry.translatorComments);
  appendComments(out, "#.", entry.extractedComments);
  appendComments(out, "#:", entry.references);
  appendFlags(out, entry.flags);
  const bool wrap = !entry.hasFlag("no-wrap");
  const std::string_view previous = entry.obsolete ? std::string_view("#~| ") : "#| ";
  if (entry.previousContext) appendString(out, previous, "msgctxt", *entry.previousContext, wrap);
  if (entry.previousId) appendString(out, previous, "msgid", *entry.previousId, wrap);
  const std::string_view prefix = entry.obsolete ? std::string_view("#~ ") : "";
  if (entry.context) appendString(out, prefix, "msgctxt", *entry.context, wrap);
  appendString(out, prefix, "msgid", entry.id, wrap);
  if (!entry.idPlural) {
    appendString(out, prefix, "msgstr", entry.translation(), wrap);
    return;
  }
  appendString(out, prefix, "msgid_plural", *entry.idPlural, wrap);
  if (entry.translations.empty()) appendString(out, prefix, "msgstr[0]", {}, wrap);
  for (std::size_t i = 0; i < entry.translations.size(); ++i)
    appendString(out, prefix, "msgstr[" + std::to_string(i) + "]", entry.translations[i], wrap);
}

std::string writePo(const PoFile& file) {
  std::size_t size = 0;
  for (const PoEntry& entry : file.entries) size += writtenSizeAbout(entry);
  std::string out;
  out.reserve(size);
  const PoEntry* header = file.header();
  if (header != nullptr) appendPoEntry(out, *header);
  for (const PoEntry& entry : file.entries)
    if (&entry != header) appendPoEntry(out, entry);
  return out;
}

std::string escapePoString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8 + 8);
  appendEscaped(out, text);
  return out;
}

}  // namespace po
