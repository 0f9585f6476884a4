// Gettext PO files, the exchange format of translation tools: their entries, read from and
// written to bytes. The reader takes what real tools write: strings wrapped over several
// lines, every escape gettext defines, obsolete "#~" entries, "#|" previous strings, flags, a
// UTF-8 byte order mark, CR LF line ends, entries in any order. The writer writes what
// `msgfmt --check` accepts, wrapped as gettext wraps. All strings here are the unescaped
// UTF-8 texts.
#pragma once

#include <cstddef>
#include <functional>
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
  std::string reason;    // "the string is not closed: ...", "unknown escape \"\\q\"; ...", ...
};

// Reads the PO file `bytes` into `file`. Returns false with `problem` set at the first
// thing that is not PO as gettext reads it; then `file` is not to be used. Refused besides
// what gettext refuses: a file or string that is not UTF-8 text, a header that names another
// character set than UTF-8 (or ASCII, or gettext's template "CHARSET"), and two entries (not
// obsolete) of the same context and msgid. Also refused: a zero byte (written or escaped),
// an escape beyond one byte, msgid or msgstr without a string on its own line, a comment
// between an entry's keywords, and comments with words in them after the last entry (they
// would be lost). Flags are trimmed and empty ones left out; a "#| msgid_plural" is read
// and left out. Blank lines may stand anywhere, spaces and tabs before a line's first mark;
// CRs before a line end are dropped (in comments too).
bool readPo(std::string_view bytes, PoFile& file, PoProblem& problem);

// Reads the PO file `bytes` as readPo does, but hands each entry to `take` as soon as it is
// read, in the file's order, instead of keeping them: the same PoEntry filled anew each
// time, which `take` may move from. Returns what readPo returns, with `problem` set as it
// sets it; the entries handed on are then not to be used.
bool readPoEntries(std::string_view bytes, const std::function<void(PoEntry& entry)>& take,
                   PoProblem& problem);

// The bytes of `file`: LF line ends, the header entry first and then the others in their
// order, each entry's comments in gettext's order, strings escaped as gettext escapes them
// and wrapped at 79 columns (wide East Asian characters count two) after spaces and after
// each "\n" ("no-wrap" entries after each "\n" only), entries apart by a blank line.
// readPo of the result gives the same entries back when each comment is one line, each
// flag holds no comma and no space at its ends, the strings are UTF-8 text without zero
// bytes, and an entry with msgid_plural has its msgstr[0..n] (written as msgstr[0] "" when
// it has none) and one without has at most one translation (only the first is written).
std::string writePo(const PoFile& file);

// Appends `entry` to `out` as writePo writes each entry, after a blank line unless `out` is
// empty: writePo's bytes are the header so appended to an empty string, then each other
// entry. For a writer that makes its entries one at a time.
void appendPoEntry(std::string& out, const PoEntry& entry);

// `text` as a PO string's contents: backslash, quote and control characters escaped
// (\n \t \r \a \b \f \v, the others and DEL as three octal digits).
std::string escapePoString(std::string_view text);

}  // namespace po
