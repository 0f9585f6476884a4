// Gettext PO files, the exchange format of translation tools: their entries, read from and
// written to bytes. The reader takes what real tools write: strings wrapped over several
// lines, every escape gettext defines, obsolete "#~" entries, "#|" previous strings, flags, a
// UTF-8 byte order mark, CR LF line ends, entries in any order. The writer writes what
// `msgfmt --check` accepts, wrapped as gettext wraps. All strings here are the unescaped
// UTF-8 texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace po {

struct PoEntry {
  std::vector<std::string> translatorComments;  // "# text": the translator's own
  std::vector<std::string> extractedComments;   // "#. text": notes from the extractor
  std::vector<std::string> references;          // "#: text", one a line
  std::vector<std::string> flags;               // "#, fuzzy, no-wrap" -> {"fuzzy", "no-wrap"}
  std::optional<std::string> previousContext;   // "#| msgctxt"
  std::optional<std::string> previousId;        // "#| msgid"
  std::optional<std::string> context;           // msgctxt; nullopt when there is none
  std::string id;                               // msgid
  std::optional<std::string> idPlural;          // msgid_plural (read and written back)
  std::vector<std::string> translations;        // msgstr, or msgstr[0], msgstr[1], ...
  bool obsolete = false;                        // written with "#~"
  std::size_t line = 0;  // the entry's first line in its file, from 1; 0 for a made entry

  bool hasFlag(std::string_view flag) const;
  bool fuzzy() const { return hasFlag("fuzzy"); }
  // msgstr (of a plural entry, msgstr[0]); empty when there is none.
  const std::string& translation() const;
  // The header: msgid "" without a context, not obsolete.
  bool isHeader() const { return id.empty() && !context && !obsolete; }
};

// The entries of one file in their order, the header (when there is one) among them.
struct PoFile {
  std::vector<PoEntry> entries;

  // The header entry, or nullptr.
  const PoEntry* header() const;
  // The values of the header lines "Name: value" named `name` (any case), in order.
  std::vector<std::string> headerValues(std::string_view name) const;
};

// Where and why a file could not be read.
struct PoProblem {
  std::size_t line = 0;  // from 1
  std::string reason;    // "a string is not closed", "unknown escape \q", ...
};

// Reads the PO file `bytes` into `file`. Returns false with `problem` set at the first
// thing that is not PO as gettext reads it; then `file` is not to be used. Refused besides
// what gettext refuses: a file or string that is not UTF-8 text, a header that names another
// character set than UTF-8 (or ASCII, or gettext's template "CHARSET"), and two entries (not
// obsolete) of the same context and msgid.
bool readPo(std::string_view bytes, PoFile& file, PoProblem& problem);

// The bytes of `file`: LF line ends, each entry's comments in gettext's order, strings
// escaped as gettext escapes them and wrapped at 79 columns (after each "\n" too), entries
// apart by a blank line. readPo of the result gives the same entries back.
std::string writePo(const PoFile& file);

// `text` as a PO string's contents: backslash, quote and control characters escaped.
std::string escapePoString(std::string_view text);

}  // namespace po
