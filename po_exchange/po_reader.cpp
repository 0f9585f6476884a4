#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/names.h"
#include "platform/text_encoding.h"
#include "po_exchange/byte_scan.h"
#include "po_exchange/po_file.h"
#include "po_exchange/thread_room.h"

namespace po {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmedFront(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  return text.substr(at);
}

std::string_view trimmed(std::string_view text) {
  text = trimmedFront(text);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The value of the hex digit `c`, or -1.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool sameInAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

// Where `needle` (ASCII) first stands in `text` in any case; npos when it does not.
std::size_t findInAnyCase(std::string_view text, std::string_view needle) {
  for (std::size_t at = 0; at + needle.size() <= text.size(); ++at)
    if (sameInAnyCase(text.substr(at, needle.size()), needle)) return at;
  return std::string_view::npos;
}

// `text` as a reason quotes it: at most 24 bytes, then "..."; control characters as \ooo,
// and bytes that are not UTF-8 as \xNN.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 24;
  if (platform::utf8Shape(text) == platform::Utf8Shape::kNotUtf8)
    return '"' + platform::printableName(text, kShown) + '"';
  std::size_t end = text.size();
  if (end > kShown) {
    end = kShown;  // not inside a UTF-8 sequence
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out = "\"";
  for (const char c : text.substr(0, end)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
      continue;
    }
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
  }
  if (end < text.size()) out += "...";
  out += '"';
  return out;
}

// The character sets a header may name: UTF-8, its ASCII subset, and the template's
// placeholder.
bool acceptedCharset(std::string_view name) {
  return platform::isUtf8Charset(name) || sameInAnyCase(name, "ASCII") ||
         sameInAnyCase(name, "US-ASCII") || sameInAnyCase(name, "CHARSET");
}

// The charset named by a Content-Type value ("text/plain; charset=UTF-8"); empty when none.
std::string_view charsetOf(std::string_view contentType) {
  constexpr std::string_view kLabel = "charset=";
  const std::size_t at = findInAnyCase(contentType, kLabel);
  if (at == std::string_view::npos) return {};
  std::string_view value = contentType.substr(at + kLabel.size());
  std::size_t end = 0;
  while (end < value.size() && value[end] != ';' && !isBlank(value[end])) ++end;
  return value.substr(0, end);
}

// The bytes that end a run of a string's bytes taken as they stand.
constexpr auto endsRun = [](unsigned char c) { return c == '"' || c == '\\'; };
constexpr auto mayEndRun = [](std::uint64_t word) {
  return scan::bytesEqual(word, '"') | scan::bytesEqual(word, '\\');
};

// What a line that carries keywords or strings belongs to.
enum class LineMode {
  kActive,            // msgid "..."
  kObsolete,          // #~ msgid "..."
  kPrevious,          // #| msgid "..."
  kObsoletePrevious,  // #~| msgid "..."
};

bool isPrevious(LineMode mode) {
  return mode == LineMode::kPrevious || mode == LineMode::kObsoletePrevious;
}

const char* markerOf(LineMode mode) {
  switch (mode) {
    case LineMode::kActive:
      return "";
    case LineMode::kObsolete:
      return "#~ ";
    case LineMode::kPrevious:
      return "#| ";
    case LineMode::kObsoletePrevious:
      return "#~| ";
  }
  return "";
}

const char* beginningOf(LineMode mode) {
  switch (mode) {
    case LineMode::kActive:
      return "without \"#~\" or \"#|\"";
    case LineMode::kObsolete:
      return "that begins with \"#~\"";
    case LineMode::kPrevious:
      return "that begins with \"#|\"";
    case LineMode::kObsoletePrevious:
      return "that begins with \"#~|\"";
  }
  return "";
}

// How far the entry being read has come.
enum class Phase {
  kEmpty,        // nothing of it yet
  kComments,     // comments and previous strings
  kContext,      // msgctxt read
  kId,           // msgid read
  kPlural,       // msgid_plural read
  kTranslation,  // msgstr or msgstr[n] read: the entry may end here
};

// The entries read so far (but obsolete ones) by context and msgid, to find a second entry
// of the same: their keys kept one after another in one block, found by an open hash table.
class EntryKeys {
 public:
  // The line of an earlier entry of the same context and msgid as `entry`; 0 when there is
  // none, and then the entry's key is kept.
  std::size_t add(const PoEntry& entry) {
    const std::string_view context = entry.context ? std::string_view(*entry.context) : "";
    const std::size_t idHash = std::hash<std::string_view>()(entry.id);
    const std::size_t hash =
        entry.context ? idHash ^ (std::hash<std::string_view>()(context) * 31 + 0x9E3779B9u)
                      : idHash;
    if (2 * (keys_.size() + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
      const Key& key = keys_[slots_[slot] - 1];
      if (key.hash != hash || key.hasContext != entry.context.has_value() ||
          key.contextSize != context.size() || key.idSize != entry.id.size())
        continue;
      const std::string_view bytes(bytes_.data() + key.at, key.contextSize + key.idSize);
      if (bytes.substr(0, key.contextSize) == context && bytes.substr(key.contextSize) == entry.id)
        return key.line;
    }
    keys_.push_back({bytes_.size(), context.size(), entry.id.size(), entry.line, hash,
                     entry.context.has_value()});
    bytes_ += context;
    bytes_ += entry.id;
    slots_[slot] = static_cast<std::uint32_t>(keys_.size());
    return 0;
  }

  // Forgets every key, keeping the room.
  void clear() {
    bytes_.clear();
    keys_.clear();
    slots_.clear();
  }

  // The bytes of the room held.
  std::size_t roomBytes() const {
    return bytes_.capacity() + keys_.capacity() * sizeof(Key) +
           slots_.capacity() * sizeof(std::uint32_t);
  }

 private:
  struct Key {
    std::size_t at;  // in bytes_: the context, then the msgid
    std::size_t contextSize;
    std::size_t idSize;
    std::size_t line;
    std::size_t hash;
    bool hasContext;
  };

  // Twice the slots, each key placed anew.
  void grow() {
    slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      std::size_t slot = keys_[i].hash & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
  }

  std::string bytes_;
  std::vector<Key> keys_;
  std::vector<std::uint32_t> slots_;  // 1 + an index into keys_; 0 for a free slot
};

// What reading a file takes besides the file, kept from one file to the next (ThreadRoom):
// the entry being read, spare strings for its parts, and the keys of the entries read.
struct ReadingRoom {
  PoEntry entry;
  std::vector<std::string> spares;
  EntryKeys keys;

  std::size_t roomBytes() const {
    std::size_t bytes = keys.roomBytes() + entry.id.capacity();
    for (const std::string& spare : spares) bytes += spare.capacity();
    return bytes;
  }
};

// Reads a PO file line by line, handing each entry on when it is complete. Each method that
// can fail returns false with the problem set.
class PoReader {
 public:
  PoReader(const std::function<void(PoEntry& entry)>& take, PoProblem& problem, ReadingRoom& room)
      : take_(take), problem_(problem), entry_(room.entry), spares_(room.spares), keys_(room.keys) {
    clearEntry();
    keys_.clear();
  }

  // After read(): the header's line and text when there is one, and the first entry that
  // repeats an earlier one's context and msgid (its line and the earlier one's; 0 for none).
  std::size_t headerLine() const { return headerLine_; }
  const std::string& headerText() const { return headerText_; }
  std::size_t repeatLine() const { return repeatLine_; }
  std::size_t repeatedLine() const { return repeatedLine_; }

  bool read(std::string_view text) {
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
      const std::size_t lineEnd = scan::findStop(
          text, lineStart, [](std::uint64_t word) { return scan::bytesEqual(word, '\n'); },
          [](unsigned char c) { return c == '\n'; });
      std::string_view line = text.substr(lineStart, lineEnd - lineStart);
      while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber_;
      if (!readLine(line)) return false;
      lineStart = lineEnd + 1;
    }
    return finishFile();
  }

 private:
  bool fail(std::string reason) { return failAt(lineNumber_, std::move(reason)); }
  bool failAt(std::size_t line, std::string reason) {
    problem_.line = line;
    problem_.reason = std::move(reason);
    return false;
  }

  bool readLine(std::string_view line) {
    line = trimmedFront(line);
    if (line.empty()) return true;  // blank lines may stand anywhere
    if (line[0] == '"') return readContinuation(line, LineMode::kActive);
    if (line[0] != '#') return readKeywordLine(line, LineMode::kActive);
    if (line.size() >= 2 && line[1] == '~') {
      if (line.size() >= 3 && line[2] == '|')
        return readMarkedLine(line.substr(3), LineMode::kObsoletePrevious);
      return readMarkedLine(line.substr(2), LineMode::kObsolete);
    }
    if (line.size() >= 2 && line[1] == '|')
      return readMarkedLine(line.substr(2), LineMode::kPrevious);
    return readComment(line);
  }

  // The rest of a "#~" or "#|" line: a keyword line, a continuation, or nothing.
  bool readMarkedLine(std::string_view rest, LineMode mode) {
    rest = trimmedFront(rest);
    if (rest.empty()) return true;
    if (rest[0] == '"') return readContinuation(rest, mode);
    return readKeywordLine(rest, mode);
  }

  bool readComment(std::string_view line) {
    if (!closeString() || !commentsMayStandHere()) return false;
    const char kind = line.size() >= 2 ? line[1] : ' ';
    std::string_view text = line.substr(kind == '.' || kind == ':' || kind == ',' ? 2 : 1);
    if (kind == ',') {
      while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view flag = trimmed(text.substr(0, comma));
        if (!flag.empty()) entry_.flags.push_back(spare(flag));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
      }
    } else {
      if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
      std::vector<std::string>& comments = kind == '.'   ? entry_.extractedComments
                                           : kind == ':' ? entry_.references
                                                         : entry_.translatorComments;
      comments.push_back(spare(text));
    }
    if (wordsLine_ == 0 && !trimmed(text).empty()) wordsLine_ = lineNumber_;
    return true;
  }

  // Comments and previous strings come before an entry's keywords: after a msgstr they
  // begin the next entry.
  bool commentsMayStandHere() {
    if (phase_ == Phase::kTranslation) finishEntry();
    if (phase_ == Phase::kContext || phase_ == Phase::kId || phase_ == Phase::kPlural)
      return fail(std::string("a comment between the ") +
                  (phase_ == Phase::kContext ? "msgctxt and the msgid" : "msgid and the msgstr") +
                  " of the entry at line " + std::to_string(entry_.line) +
                  "; move it above the entry");
    if (phase_ == Phase::kEmpty) {
      entry_.line = lineNumber_;
      phase_ = Phase::kComments;
    }
    return true;
  }

  bool readKeywordLine(std::string_view line, LineMode mode) {
    if (!closeString()) return false;
    std::size_t end = 0;
    while (end < line.size() && !isBlank(line[end]) && line[end] != '"' && line[end] != '[') ++end;
    const std::string_view keyword = line.substr(0, end);
    if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgid_plural" &&
        keyword != "msgstr")
      return fail("unknown keyword " + quoted(keyword.empty() ? line : keyword) +
                  "; a line begins with msgctxt, msgid, msgid_plural, msgstr, \"#\" or a string "
                  "\"...\"");
    std::string_view rest = trimmedFront(line.substr(end));
    std::size_t index = 0;
    const bool indexed = keyword == "msgstr" && !rest.empty() && rest[0] == '[';
    if (indexed && !readIndex(rest, index)) return false;
    if (rest.empty() || rest[0] != '"') {
      const std::string written = markerOf(mode) + std::string(keyword) +
                                  (indexed ? "[" + std::to_string(index) + "]" : "");
      return fail(written + " has no string after it; write it as " + written + " \"...\"");
    }
    if (isPrevious(mode)) return readPreviousKeyword(keyword, rest, mode);

    std::string* target = nullptr;
    if (keyword == "msgctxt") {
      beginKeyword(mode);
      if (phase_ == Phase::kContext) return fail("a second msgctxt in one entry");
      if (phase_ == Phase::kId || phase_ == Phase::kPlural)
        return fail("msgctxt out of place: " + noTranslationYet());
      target = &entry_.context.emplace(spare({}));
      phase_ = Phase::kContext;
    } else if (keyword == "msgid") {
      beginKeyword(mode);
      if (phase_ == Phase::kId || phase_ == Phase::kPlural)
        return fail("a second msgid: " + noTranslationYet());
      if (!sameModeAsEntry(mode)) return false;
      target = &entry_.id;
      idLine_ = lineNumber_;
      phase_ = Phase::kId;
    } else if (keyword == "msgid_plural") {
      if (phase_ == Phase::kPlural) return fail("a second msgid_plural in one entry");
      if (phase_ != Phase::kId)
        return fail(phase_ == Phase::kTranslation
                        ? "msgid_plural after the msgstr: it belongs between msgid and msgstr[0]"
                        : "msgid_plural without a msgid before it");
      if (!sameModeAsEntry(mode)) return false;
      target = &entry_.idPlural.emplace(spare({}));
      phase_ = Phase::kPlural;
    } else {
      if (!readTranslationKeyword(mode, indexed, index)) return false;
      target = &entry_.translations.emplace_back(spare({}));
      phase_ = Phase::kTranslation;
    }
    return readStrings(rest, *target, mode);
  }

  // Whether msgstr (or msgstr[index] when `indexed`) may stand here.
  bool readTranslationKeyword(LineMode mode, bool indexed, std::size_t index) {
    if (phase_ == Phase::kEmpty || phase_ == Phase::kComments || phase_ == Phase::kContext)
      return fail("msgstr without a msgid before it");
    if (!sameModeAsEntry(mode)) return false;
    const bool plural = entry_.idPlural.has_value();
    if (!indexed && plural)
      return fail(phase_ == Phase::kTranslation
                      ? "a second msgstr: the forms of a plural entry are msgstr[0], msgstr[1], ..."
                      : "this entry has a msgid_plural: write its translations as msgstr[0], "
                        "msgstr[1], ...");
    if (!indexed && phase_ == Phase::kTranslation)
      return fail("a second msgstr in the entry at line " + std::to_string(entry_.line) +
                  "; keep one, or begin the next entry with its msgid");
    if (indexed && !plural)
      return fail("msgstr[" + std::to_string(index) +
                  "] in an entry without msgid_plural: write its one translation as msgstr");
    if (indexed && index != entry_.translations.size())
      return fail("msgstr[" + std::to_string(index) + "] where msgstr[" +
                  std::to_string(entry_.translations.size()) + "] was expected");
    return true;
  }

  bool readPreviousKeyword(std::string_view keyword, std::string_view rest, LineMode mode) {
    if (!commentsMayStandHere()) return false;
    if (wordsLine_ == 0) wordsLine_ = lineNumber_;
    const std::string marker = markerOf(mode);
    std::string* target = nullptr;
    if (keyword == "msgctxt") {
      if (entry_.previousContext || entry_.previousId)
        return fail(marker + "msgctxt out of place: it comes once, before " + marker + "msgid");
      target = &entry_.previousContext.emplace(spare({}));
    } else if (keyword == "msgid") {
      if (entry_.previousId) return fail("a second " + marker + "msgid in one entry");
      target = &entry_.previousId.emplace(spare({}));
    } else if (keyword == "msgid_plural") {
      if (!entry_.previousId)
        return fail(marker + "msgid_plural without a " + marker + "msgid before it");
      // The previous plural is a hint for a translator's tool only: it is not kept.
      previousPlural_.clear();
      target = &previousPlural_;
    } else {
      return fail(marker +
                  "msgstr: these lines hold the previous msgctxt, msgid and "
                  "msgid_plural only");
    }
    return readStrings(rest, *target, mode);
  }

  // msgctxt or msgid: after a msgstr they begin the next entry, whose kind the first of them
  // sets.
  void beginKeyword(LineMode mode) {
    if (phase_ == Phase::kTranslation) finishEntry();
    if (phase_ == Phase::kEmpty) entry_.line = lineNumber_;
    if (phase_ == Phase::kEmpty || phase_ == Phase::kComments)
      entry_.obsolete = mode == LineMode::kObsolete;
  }

  bool sameModeAsEntry(LineMode mode) {
    if ((mode == LineMode::kObsolete) == entry_.obsolete) return true;
    return fail("the entry at line " + std::to_string(entry_.line) +
                " mixes lines that begin with \"#~\" and lines that do not; an obsolete entry "
                "has \"#~\" before each msgctxt, msgid and msgstr line, an active one none");
  }

  std::string noTranslationYet() const {
    return "the entry at line " + std::to_string(entry_.line) +
           " has no msgstr; add its msgstr \"\" after its msgid";
  }

  // "[n]" of msgstr[n], removed from `rest`.
  bool readIndex(std::string_view& rest, std::size_t& index) {
    std::size_t at = 1;
    while (at < rest.size() && isBlank(rest[at])) ++at;
    const std::size_t digits = at;
    index = 0;
    while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') {
      if (index < 1000000) index = index * 10 + static_cast<std::size_t>(rest[at] - '0');
      ++at;
    }
    const bool hasDigits = at > digits;
    while (at < rest.size() && isBlank(rest[at])) ++at;
    if (!hasDigits || at >= rest.size() || rest[at] != ']')
      return fail("msgstr[ without its number and \"]\": write msgstr[0], msgstr[1], ...");
    rest = trimmedFront(rest.substr(at + 1));
    return true;
  }

  bool readContinuation(std::string_view line, LineMode mode) {
    if (target_ == nullptr)
      return fail(
          std::string("a string with no keyword before it: a line \"...\" continues the "
                      "msgid or msgstr above it"));
    if (mode != targetMode_)
      return fail(std::string("a string line ") + beginningOf(mode) + " continues one " +
                  beginningOf(targetMode_) + "; give the lines of a string the same beginning");
    return readStrings(line, *target_, mode);
  }

  // One or more strings of a line, `rest` beginning with the first '"': each appended to
  // `target`, which later continuation lines extend.
  bool readStrings(std::string_view rest, std::string& target, LineMode mode) {
    if (target_ != &target) {
      target_ = &target;
      targetMode_ = mode;
      targetLine_ = lineNumber_;
      numericEscapes_ = false;
    }
    while (true) {
      if (!readString(rest, target)) return false;
      rest = trimmedFront(rest);
      if (rest.empty()) return true;
      if (rest[0] != '"')
        return fail("text after the string: " + quoted(rest) +
                    "; a '\"' inside a string is written \\\"");
    }
  }

  // The string at the start of `rest` (its '"'), unescaped onto `out`; `rest` goes on after
  // its closing '"'.
  bool readString(std::string_view& rest, std::string& out) {
    std::size_t at = 1;
    while (true) {
      const std::size_t runStart = at;
      at = scan::findStop(rest, at, mayEndRun, endsRun);
      out.append(rest.data() + runStart, at - runStart);
      if (at < rest.size() && rest[at] == '"') {
        rest.remove_prefix(at + 1);
        return true;
      }
      ++at;  // past the backslash
      if (at >= rest.size()) return fail("the string is not closed: a '\"' is missing at its end");
      if (!readEscape(rest, at, out)) return false;
    }
  }

  // The escape whose letter is at `at` (behind its backslash), unescaped onto `out`.
  bool readEscape(std::string_view text, std::size_t& at, std::string& out) {
    const char letter = text[at];
    char plain = 0;
    switch (letter) {
      case 'n':
        plain = '\n';
        break;
      case 't':
        plain = '\t';
        break;
      case 'r':
        plain = '\r';
        break;
      case 'a':
        plain = '\a';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'v':
        plain = '\v';
        break;
      case '\\':
      case '"':
      case '\'':
      case '?':
        plain = letter;
        break;
      default:
        break;
    }
    if (plain != 0) {
      out += plain;
      ++at;
      return true;
    }
    const std::size_t begin = at - 1;
    unsigned value = 0;
    if (letter >= '0' && letter <= '7') {
      for (int digits = 0; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7';
           ++digits, ++at)
        value = value * 8 + static_cast<unsigned>(text[at] - '0');
    } else if (letter == 'x') {
      ++at;
      const std::size_t first = at;
      for (; at < text.size() && hexDigit(text[at]) >= 0; ++at)
        if (value <= 0xFFFF) value = value * 16 + static_cast<unsigned>(hexDigit(text[at]));
      if (at == first)
        return fail("\"\\x\" without hex digits after it; a backslash is written \\\\");
    } else {
      const bool shown =
          static_cast<unsigned char>(letter) >= 0x20 && static_cast<unsigned char>(letter) < 0x7F;
      return fail(shown ? "unknown escape \"\\" + std::string(1, letter) +
                              "\"; a backslash is written \\\\"
                        : std::string("a backslash before a character that no escape begins "
                                      "with; a backslash is written \\\\"));
    }
    const std::string_view escape = text.substr(begin, at - begin);
    if (value == 0)
      return fail("a zero byte (" + std::string(escape) +
                  ") in a string: no text may hold one; remove it");
    if (value > 0xFF)
      return fail("the escape " + quoted(escape) +
                  " is larger than one byte; write the character itself");
    out += static_cast<char>(value);
    numericEscapes_ = true;
    return true;
  }

  // The string that continuation lines extend is complete: the bytes its escapes give must
  // be UTF-8 text with the rest.
  bool closeString() {
    if (target_ != nullptr && numericEscapes_ &&
        platform::utf8Shape(*target_) == platform::Utf8Shape::kNotUtf8)
      return failAt(targetLine_,
                    "the escapes \\ooo or \\xHH in this string give bytes that are not UTF-8 "
                    "text; write the characters themselves");
    target_ = nullptr;
    numericEscapes_ = false;
    return true;
  }

  void finishEntry() {
    if (!entry_.obsolete) {
      const std::size_t earlier = keys_.add(entry_);
      if (earlier != 0 && repeatLine_ == 0) {
        repeatLine_ = entry_.line;
        repeatedLine_ = earlier;
      }
    }
    if (entry_.isHeader() && headerLine_ == 0) {
      headerLine_ = entry_.line;
      headerText_ = entry_.translation();
    }
    take_(entry_);
    clearEntry();
    phase_ = Phase::kEmpty;
    wordsLine_ = 0;
  }

  // Empties the entry for the next one; its strings, moved from or not, are kept as spares.
  void clearEntry() {
    for (std::vector<std::string>* list :
         {&entry_.translatorComments, &entry_.extractedComments, &entry_.references, &entry_.flags,
          &entry_.translations}) {
      for (std::string& text : *list) spares_.push_back(std::move(text));
      list->clear();
    }
    for (std::optional<std::string>* text :
         {&entry_.previousContext, &entry_.previousId, &entry_.context, &entry_.idPlural}) {
      if (*text) spares_.push_back(std::move(**text));
      text->reset();
    }
    entry_.id.clear();
    entry_.obsolete = false;
    entry_.line = 0;
  }

  // A string holding `text`: a spare one when there is one, so that an entry taken by copy
  // leaves its room to the next.
  std::string spare(std::string_view text) {
    if (spares_.empty()) return std::string(text);
    std::string taken = std::move(spares_.back());
    spares_.pop_back();
    taken.assign(text);
    return taken;
  }

  bool finishFile() {
    if (!closeString()) return false;
    switch (phase_) {
      case Phase::kEmpty:
        return true;
      case Phase::kComments:
        // Comments that no entry follows: dropping them would lose a translator's words.
        if (wordsLine_ != 0)
          return failAt(wordsLine_,
                        "comments after the last entry belong to no entry; remove them, or add "
                        "the entry they are for");
        return true;
      case Phase::kContext:
        return failAt(entry_.line, "the file ends in an entry without msgid and msgstr");
      case Phase::kId:
      case Phase::kPlural:
        return failAt(idLine_, "the file ends in an entry without msgstr; add its msgstr \"\"");
      case Phase::kTranslation:
        finishEntry();
        return true;
    }
    return true;
  }

  const std::function<void(PoEntry& entry)>& take_;
  PoProblem& problem_;
  PoEntry& entry_;
  std::vector<std::string>& spares_;
  EntryKeys& keys_;
  std::size_t headerLine_ = 0;
  std::string headerText_;
  std::size_t repeatLine_ = 0;
  std::size_t repeatedLine_ = 0;
  Phase phase_ = Phase::kEmpty;
  std::size_t lineNumber_ = 0;
  std::size_t idLine_ = 0;
  std::size_t wordsLine_ = 0;  // the entry's first comment line with words in it
  std::string previousPlural_;
  std::string* target_ = nullptr;  // the string that a continuation line extends
  LineMode targetMode_ = LineMode::kActive;
  std::size_t targetLine_ = 0;
  bool numericEscapes_ = false;  // whether the target has bytes from \ooo or \xHH
};

// The line number of the byte at `offset`, from 1.
std::size_t lineAt(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < offset; ++at)
    if (text[at] == '\n') ++line;
  return line;
}

// The line of the header's "charset=", looked for from the header's first line on.
std::size_t charsetLine(std::string_view text, std::size_t headerLine) {
  std::size_t line = 1, lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    if (line >= headerLine && findInAnyCase(text.substr(lineStart, lineEnd - lineStart),
                                            "charset=") != std::string_view::npos)
      return line;
    ++line;
    lineStart = lineEnd + 1;
  }
  return headerLine;
}

// The values of the lines "Name: value" named `name` (any case) of the header text
// `header`, in order.
std::vector<std::string> headerValuesIn(std::string_view header, std::string_view name) {
  std::vector<std::string> values;
  std::string_view rest = header;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && sameInAnyCase(trimmed(line.substr(0, colon)), name))
      values.emplace_back(trimmed(line.substr(colon + 1)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return values;
}

// The header of the text `text`, the one at `headerLine` (0: none) whose text is `header`,
// names no other character set than UTF-8.
bool checkCharset(std::string_view text, std::size_t headerLine, std::string_view header,
                  PoProblem& problem) {
  if (headerLine == 0) return true;
  for (const std::string& contentType : headerValuesIn(header, "Content-Type")) {
    const std::string_view charset = charsetOf(contentType);
    if (charset.empty() || acceptedCharset(charset)) continue;
    problem.line = charsetLine(text, headerLine);
    problem.reason = "the header names the character set " + quoted(charset) +
                     "; save the file as UTF-8 and write charset=UTF-8 in its Content-Type";
    return false;
  }
  return true;
}

bool checkUtf8(std::string_view text, PoProblem& problem) {
  if (platform::utf8Shape(text) != platform::Utf8Shape::kNotUtf8) return true;
  // Only now, line by line, to name the line: no UTF-8 sequence spans a line end.
  std::size_t line = 1, lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    if (platform::utf8Shape(text.substr(lineStart, lineEnd - lineStart)) ==
        platform::Utf8Shape::kNotUtf8)
      break;
    ++line;
    lineStart = lineEnd + 1;
  }
  problem.line = line;
  problem.reason =
      "bytes that are not UTF-8 text (the file was saved in another character set); save the "
      "file as UTF-8";
  return false;
}

bool checkNoZeroByte(std::string_view text, PoProblem& problem) {
  const void* zero = std::memchr(text.data(), '\0', text.size());
  if (zero == nullptr) return true;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  if (platform::detectEncoding(data, text.size()) == platform::TextEncoding::kUtf16) {
    problem.line = 1;
    problem.reason = "the file is saved as UTF-16; save it as UTF-8";
    return false;
  }
  problem.line =
      lineAt(text, static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
  problem.reason =
      "a zero byte: this is not a text file, or not one saved as UTF-8; save it as "
      "UTF-8";
  return false;
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  return text;
}

// About how many entries `text` holds: one for each "msgid ".
std::size_t entriesAbout(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("msgid "); at != std::string_view::npos;
       at = text.find("msgid ", at + 6))
    ++count;
  return count;
}

}  // namespace

bool PoEntry::hasFlag(std::string_view flag) const {
  for (const std::string& own : flags)
    if (own == flag) return true;
  return false;
}

const std::string& PoEntry::translation() const {
  static const std::string kNone;
  return translations.empty() ? kNone : translations.front();
}

const PoEntry* PoFile::header() const {
  for (const PoEntry& entry : entries)
    if (entry.isHeader()) return &entry;
  return nullptr;
}

std::vector<std::string> PoFile::headerValues(std::string_view name) const {
  const PoEntry* found = header();
  return found == nullptr ? std::vector<std::string>() : headerValuesIn(found->translation(), name);
}

bool readPoEntries(std::string_view bytes, const std::function<void(PoEntry& entry)>& take,
                   PoProblem& problem) {
  problem = PoProblem();
  if (!checkNoZeroByte(bytes, problem)) return false;
  ThreadRoom<ReadingRoom> room;
  PoReader reader(take, problem, *room);
  if (!reader.read(withoutByteOrderMark(bytes)) ||
      !checkCharset(bytes, reader.headerLine(), reader.headerText(), problem) ||
      !checkUtf8(bytes, problem))
    return false;
  if (reader.repeatLine() == 0) return true;
  problem.line = reader.repeatLine();
  problem.reason = "duplicate entry; the first is at line " +
                   std::to_string(reader.repeatedLine()) + "; keep one of the two";
  return false;
}

bool readPo(std::string_view bytes, PoFile& file, PoProblem& problem) {
  file.entries.clear();
  file.entries.reserve(entriesAbout(withoutByteOrderMark(bytes)));
  return readPoEntries(
      bytes, [&file](PoEntry& entry) { file.entries.push_back(std::move(entry)); }, problem);
}

}  // namespace po
