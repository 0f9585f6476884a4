#include "po_exchange/game_text.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/charset.h"
#include "po_exchange/byte_scan.h"

namespace po {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::string_view kSomeSets = "such as CP1252, CP949, SHIFT_JIS or UTF-8";

// How this thread reads and writes the game's text in one character set, found out once.
struct GameCharset {
  std::string name;
  bool asciiOnly = false;  // kAsciiCharset: no conversion, no byte above 0x7F
  bool utf8 = false;       // read the same on every system, its every character exact
  std::string problem;     // why the game's text cannot be in this set; empty when it can
};

// The set named `charset`, found out once for the process. Besides being known, a set must
// keep each ASCII byte as its own character both ways, as the game's tags and the tokens need
// (UTF-16, EBCDIC and the ISO-2022 sets do not).
const GameCharset& gameCharset(std::string_view charset) {
  // Each thread looks at the set it used last before it takes the lock. No thread-local
  // object with a destructor: mingw-w64's thread-local destructors can run after their
  // storage is freed, and a worker thread's exit then crashes the program now and then.
  thread_local const GameCharset* last = nullptr;
  if (last != nullptr && last->name == charset) return *last;
  static std::mutex mutex;
  static std::deque<GameCharset> known;  // a deque: what it returned stays in place
  const std::lock_guard<std::mutex> lock(mutex);
  for (const GameCharset& set : known)
    if (set.name == charset) return *(last = &set);
  GameCharset set;
  set.name = std::string(charset);
  const std::string key = platform::charsetKey(charset);
  set.asciiOnly = key == "ASCII" || key == "USASCII";
  set.utf8 = platform::isUtf8Charset(charset);
  if (!set.asciiOnly && platform::charsetKnown(charset, set.problem)) {
    std::string ascii;
    for (int byte = 0; byte < 0x80; ++byte) ascii += static_cast<char>(byte);
    std::string read, written, error;
    std::size_t badAt = 0;
    if (!platform::convertToUtf8(charset, ascii, read, badAt, error) || read != ascii ||
        !platform::convertFromUtf8(charset, ascii, written, badAt, error) || written != ascii)
      set.problem = "the character set \"" + set.name +
                    "\" does not write each ASCII character as one byte of its own, as the "
                    "game's text does: name the game's own character set, " +
                    std::string(kSomeSets);
  }
  known.push_back(std::move(set));
  return *(last = &known.back());
}

// The set named `charset` when the game's text can be in it; else nullptr with `error` set.
const GameCharset* usableCharset(std::string_view charset, std::string& error) {
  const GameCharset& set = gameCharset(charset);
  if (set.problem.empty()) return &set;
  error = set.problem;
  return nullptr;
}

// A byte that travels as a token whatever the set: the control bytes but tab, CR and LF.
bool isControlByte(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
}

// A byte that a text copied as it stands may not hold: a control byte or one above 0x7F.
constexpr auto isSpecialByte = [](unsigned char byte) {
  return byte >= 0x80 || isControlByte(byte);
};
constexpr auto mayHoldSpecialByte = [](std::uint64_t word) {
  return scan::highBytes(word) | scan::bytesBelow(word, 0x20) | scan::bytesEqual(word, 0x7F);
};

// The code point of the well-formed UTF-8 character at `at` of `text`, and its length.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return codePoint;
}

// A character that is not taken as such in `set`: the C1 controls in every set (Windows
// reads Windows-1252's unused bytes as them, iconv refuses those bytes); besides, in the sets
// other than UTF-8, the private-use characters and U+FFFD, which the systems' tables give
// for different bytes or not at all.
bool isTokenOnly(char32_t codePoint, const GameCharset& set) {
  if (codePoint >= 0x80 && codePoint <= 0x9F) return true;
  if (set.utf8) return false;
  return (codePoint >= 0xE000 && codePoint <= 0xF8FF) || codePoint >= 0xF0000 ||
         codePoint == 0xFFFD;
}

// True when every character of the decoded `text` can stand for itself in the translation
// file: no control byte but tab, CR and LF, nothing isTokenOnly.
bool isPlainText(std::string_view text, const GameCharset& set) {
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (isControlByte(byte)) return false;
      ++at;
      continue;
    }
    std::size_t length = 1;
    if (isTokenOnly(codePointAt(text, at, length), set)) return false;
    at += length;
  }
  return true;
}

// "'é' (U+00E9)", or "the control character U+0085" for one that cannot be shown.
std::string characterShown(std::string_view text, std::size_t at) {
  std::size_t length = 1;
  const char32_t codePoint = codePointAt(text, at, length);
  std::string number = "U+";
  const int digits = codePoint > 0xFFFFF ? 6 : codePoint > 0xFFFF ? 5 : 4;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    number += kHexDigits[(codePoint >> shift) & 15];
  if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F))
    return "the control character " + number;
  return "'" + std::string(text.substr(at, length)) + "' (" + number + ")";
}

bool cannotBeWritten(const GameCharset& set, std::string_view text, std::size_t at,
                     std::size_t& badAt, std::string& error) {
  badAt = at;
  error = characterShown(text, at) + " cannot be written in " + set.name +
          ": write it otherwise, or name the game's own character set";
  return false;
}

// Appends the game bytes of `text` (well-formed UTF-8, no token in it) to `out`. With
// `checkReadsBack`, a character whose bytes read back as another (iconv writes Shift_JIS's
// "¢" as the bytes of "￠", Windows refuses it) is refused, so that every system writes the
// same bytes or none.
bool writeCharacters(const GameCharset& set, std::string_view text, bool checkReadsBack,
                     std::string& out, std::size_t& badAt, std::string& error) {
  const auto high = std::find_if(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (high == text.end() || set.utf8) {
    out.append(text);
    return true;
  }
  const std::size_t firstHigh = static_cast<std::size_t>(high - text.begin());
  if (set.asciiOnly) return cannotBeWritten(set, text, firstHigh, badAt, error);
  for (std::size_t at = firstHigh, length = 1; at < text.size(); at += length)
    if (isTokenOnly(codePointAt(text, at, length), set))
      return cannotBeWritten(set, text, at, badAt, error);
  const std::size_t start = out.size();
  std::size_t bad = 0;
  std::string ignored;
  if (!platform::convertFromUtf8(set.name, text, out, bad, ignored))
    return cannotBeWritten(set, text, bad, badAt, error);
  if (!checkReadsBack) return true;
  std::string read;
  if (platform::convertToUtf8(set.name, std::string_view(out).substr(start), read, bad, ignored) &&
      read == text)
    return true;
  // Find the character that reads back as another, one after the other.
  for (std::size_t at = firstHigh, length = 1; at < text.size(); at += length) {
    codePointAt(text, at, length);
    const std::string_view character = text.substr(at, length);
    std::string bytes;
    read.clear();
    if (!platform::convertFromUtf8(set.name, character, bytes, bad, ignored) ||
        !platform::convertToUtf8(set.name, bytes, read, bad, ignored) || read != character)
      return cannotBeWritten(set, text, at, badAt, error);
  }
  return cannotBeWritten(set, text, firstHigh, badAt, error);
}

// gameTextFromPo for a known set, badAt made an offset into `text` of the whole translation.
bool writeGameBytes(const GameCharset& set, std::string_view text, bool checkReadsBack,
                    std::string& out, std::size_t& badAt, std::string& error) {
  std::size_t plainFrom = 0;
  for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
    const int byte = tokenByteAt(text, at);
    if (byte < 0) continue;
    if (!writeCharacters(set, text.substr(plainFrom, at - plainFrom), checkReadsBack, out, badAt,
                         error)) {
      badAt += plainFrom;
      return false;
    }
    if (set.asciiOnly && byte >= 0x80) {
      badAt = at;
      error = "the token " + std::string(text.substr(at, 6)) +
              " stands for a byte above 0x7F, which ASCII does not have: write it otherwise, "
              "or name the game's own character set";
      return false;
    }
    out += static_cast<char>(byte);
    plainFrom = at + 6;
    at += 5;
  }
  if (!writeCharacters(set, text.substr(plainFrom), checkReadsBack, out, badAt, error)) {
    badAt += plainFrom;
    return false;
  }
  return true;
}

// The translation-file text of a record being made: the text appended to `out`, and where
// each token written begins (a "<" of the game's text is told from one by them).
class PoText {
 public:
  enum class Reading {
    kRuns,              // runs of bytes read whole, only their characters checked
    kByCharacter,       // each character read on its own and checked to write back the same
    kHighBytesAsTokens  // every byte above 0x7F a token: exact in any set that keeps ASCII
  };

  PoText(const GameCharset& set, std::string& out) : set_(set), out_(out), start_(out.size()) {}

  // Appends the text of the record `bytes`: each control byte but tab, CR and LF as a
  // token, the runs between them as `reading` says.
  void appendRecord(std::string_view bytes, Reading reading) {
    for (std::size_t at = 0;;) {
      std::size_t end = at;
      while (end < bytes.size() && !isControlByte(static_cast<unsigned char>(bytes[end]))) ++end;
      appendRun(bytes.substr(at, end - at), reading);
      if (end == bytes.size()) break;
      token(static_cast<unsigned char>(bytes[end]));
      at = end + 1;
    }
    escapeOpeningBrackets();
  }

  // True when the text appended writes back as `bytes`.
  bool writesBack(std::string_view bytes) const {
    std::string written, error;
    std::size_t badAt = 0;
    return writeGameBytes(set_, std::string_view(out_).substr(start_), false, written, badAt,
                          error) &&
           written == bytes;
  }

  void restart() {
    out_.resize(start_);
    tokens_.clear();
  }

 private:
  void token(unsigned char byte) {
    tokens_.push_back(out_.size());
    out_ += "<0x";
    out_ += kHexDigits[byte >> 4];
    out_ += kHexDigits[byte & 15];
    out_ += '>';
  }

  // Appends the text of `bytes`, which hold no control byte: the characters of the set that
  // stand for themselves, each other byte as a token.
  void appendRun(std::string_view bytes, Reading reading) {
    if (std::none_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      out_.append(bytes);
      return;
    }
    if (reading == Reading::kByCharacter) {
      appendByCharacter(bytes);
      return;
    }
    if (reading == Reading::kHighBytesAsTokens) {
      for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
          token(static_cast<unsigned char>(c));
        else
          out_ += c;
      }
      return;
    }
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t start = out_.size();
      std::size_t badAt = npos;
      std::string error;
      const std::string_view rest = bytes.substr(at);
      const std::size_t decoded =
          platform::convertToUtf8(set_.name, rest, out_, badAt, error) ? rest.size() : badAt;
      if (!isPlainText(std::string_view(out_).substr(start), set_)) {
        // Read by character from here to the end of the run: the bytes where the system
        // stopped may belong to a character that begins inside what it decoded.
        out_.resize(start);
        appendByCharacter(rest);
        return;
      }
      at += decoded;
      if (at < bytes.size()) token(static_cast<unsigned char>(bytes[at++]));
    }
  }

  // Appends the text of `bytes` read one character after the other: each character that
  // stands for itself and writes back as its very bytes; the bytes of every other as
  // tokens. A byte that begins no character, and the first byte of a character that is never
  // shown (isTokenOnly), is a token of its own, and the reading goes on from the next byte:
  // where one system decodes a user-defined character and the other refuses its first byte,
  // both then read the bytes behind it alike.
  void appendByCharacter(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t start = out_.size();
      std::size_t length = 0, badAt = 0;
      std::string error, written;
      for (std::size_t size = 1; size <= std::min<std::size_t>(4, bytes.size() - at); ++size) {
        out_.resize(start);
        if (platform::convertToUtf8(set_.name, bytes.substr(at, size), out_, badAt, error)) {
          length = size;
          break;
        }
      }
      const std::string_view character = std::string_view(out_).substr(start);
      if (length == 0 || !isPlainText(character, set_)) {
        out_.resize(start);
        token(static_cast<unsigned char>(bytes[at++]));
        continue;
      }
      const bool exact =
          set_.utf8 || (platform::convertFromUtf8(set_.name, character, written, badAt, error) &&
                        written == bytes.substr(at, length));
      if (!exact) {
        out_.resize(start);
        for (std::size_t i = 0; i < length; ++i) token(static_cast<unsigned char>(bytes[at + i]));
      }
      at += length;
    }
  }

  // Writes each "<" of the game's text that would begin a token as "<0x3C>".
  void escapeOpeningBrackets() {
    std::vector<std::size_t> escapes;
    auto nextToken = tokens_.begin();
    for (std::size_t at = out_.find("<0x", start_); at != npos; at = out_.find("<0x", at + 1)) {
      while (nextToken != tokens_.end() && *nextToken < at) ++nextToken;
      if (tokenByteAt(out_, at) >= 0 && (nextToken == tokens_.end() || *nextToken != at))
        escapes.push_back(at);
    }
    if (escapes.empty()) return;
    std::string escaped(out_, 0, start_);
    std::size_t copied = start_;
    for (std::size_t at : escapes) {
      escaped.append(out_, copied, at - copied);
      escaped += "<0x3C>";
      copied = at + 1;
    }
    escaped.append(out_, copied);
    out_ = std::move(escaped);
    tokens_.clear();  // no longer where they were; the text is complete
  }

  const GameCharset& set_;
  std::string& out_;
  const std::size_t start_;
  std::vector<std::size_t> tokens_;
};

}  // namespace

int tokenByteAt(std::string_view text, std::size_t at) {
  if (text.size() - at < 6 || text.compare(at, 3, "<0x") != 0 || text[at + 5] != '>') return -1;
  int byte = 0;
  for (std::size_t i = at + 3; i < at + 5; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return -1;
    byte = byte * 16 + digit;
  }
  return byte;
}

std::string byteName(unsigned char byte) {
  return std::string("0x") + kHexDigits[byte >> 4] + kHexDigits[byte & 15];
}

bool poTextFromGame(std::string_view charset, std::string_view bytes, std::string& out,
                    std::size_t& badAt, std::string& error) {
  badAt = npos;
  const GameCharset* found = usableCharset(charset, error);
  if (found == nullptr) return false;
  const GameCharset& set = *found;
  // Most records are plain ASCII text: copied as they stand.
  const std::size_t firstSpecial = scan::findStop(bytes, 0, mayHoldSpecialByte, isSpecialByte);
  if (firstSpecial == bytes.size() && bytes.find("<0x") == npos) {
    out.append(bytes);
    return true;
  }
  const auto firstHigh =
      std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(firstSpecial), bytes.end(),
                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (set.asciiOnly && firstHigh != bytes.end()) {
    badAt = static_cast<std::size_t>(firstHigh - bytes.begin());
    error = "the byte " + byteName(static_cast<unsigned char>(*firstHigh)) +
            " is not ASCII: name the game's character set, " + std::string(kSomeSets);
    return false;
  }
  PoText text(set, out);
  using Reading = PoText::Reading;
  text.appendRecord(bytes, Reading::kRuns);
  // UTF-8 and ASCII read back exactly; another set may read two byte sequences as one
  // character, or write one back otherwise than it read it.
  if (set.utf8 || firstHigh == bytes.end() || text.writesBack(bytes)) return true;
  text.restart();
  text.appendRecord(bytes, Reading::kByCharacter);
  if (text.writesBack(bytes)) return true;
  text.restart();
  text.appendRecord(bytes, Reading::kHighBytesAsTokens);
  return true;
}

bool gameTextFromPo(std::string_view charset, std::string_view text, std::string& out,
                    std::size_t& badAt, std::string& error) {
  badAt = npos;
  const GameCharset* set = usableCharset(charset, error);
  if (set == nullptr) return false;
  badAt = platform::firstNonUtf8Byte(text);
  if (badAt != npos) {
    error = "the text is not UTF-8: the byte " + byteName(static_cast<unsigned char>(text[badAt])) +
            " belongs to no UTF-8 character; save the translation file as UTF-8";
    return false;
  }
  return writeGameBytes(*set, text, true, out, badAt, error);
}

}  // namespace po
