/*
 * Turns the records of one SPC file into PO entries. For each record with text, makeSpcEntries
 * removes the key from the bytes, converts them from the game's character set and hands the result
 * to a callback together with its context, reference and tag comments. It refills one PoEntry
 * throughout, and appendSpcEntries is the same pass with a callback that copies each entry into a
 * vector. The first text or translation that does not convert ends the pass with a refusal naming
 * its record.
 */
#include "po_exchange/spc_export.h"

#include <cstdio>

#include "platform/names.h"
#include "po_exchange/game_text.h"
#include "po_exchange/spc_po.h"
#include "speech_core/output_block.h"
#include "speech_core/speech_format.h"

namespace po {
namespace {

// Why the game bytes `bytes` of `what` cannot be shown in `charset`.
std::string refusalOf(std::string_view what, std::string_view bytes, std::size_t badAt,
                      std::string_view charset, const std::string& error) {
  // Callers set badAt to npos before converting, so a value still past the end means the converter
  // singled out no byte, and its own error is passed on.
  if (badAt >= bytes.size()) return std::string(what) + ": " + error;
  return std::string(what) + " holds the byte " +
         byteName(static_cast<unsigned char>(bytes[badAt])) + ", which is not " +
         std::string(charset) + ": the game's texts are in another character set; name it, e.g. " +
         std::string(kCharsetExamples);
}

}  // namespace

std::string lineTag(std::uint32_t lineNumber) {
  char tag[24];
  // Four digits are a minimum: 2 gives 0002, 12345 stays whole. The longest 32-bit number has ten
  // digits, which makes 18 bytes with the closing zero.
  std::snprintf(tag, sizeof tag, "[LINE:%04u]", lineNumber);
  return tag;
}

std::string poNameOf(std::string_view spcName) {
  // Strictly more than four characters, so that a name that is nothing but ".spc" becomes
  // ".spc.po" and not a bare ".po".
  if (spcName.size() > 4 && platform::foldedName(spcName.substr(spcName.size() - 4)) == ".spc")
    spcName.remove_suffix(4);
  return std::string(spcName) + ".po";
}

std::vector<std::string> tagComments(std::string_view text) {
  std::vector<std::string> comments;
  setTagComments(text, comments);
  return comments;
}

void setTagComments(std::string_view text, std::vector<std::string>& comments) {
  bool anyTag = false, lineBreak = false, otherBytes = false;
  int firstByte = -1;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    // A tag must close before another "<" or a line end. In "<<0x01>" the search from index 0
    // stops at the "<" at index 1; the scan resumes there and finds "<0x01>".
    const std::size_t end = text.find_first_of("<>\r\n", at + 1);
    if (end == std::string_view::npos) break;
    if (text[end] != '>') {
      at = end;
      continue;
    }
    const std::string_view tag = text.substr(at, end + 1 - at);
    anyTag = true;
    if (tag == "</n>") {
      lineBreak = true;
    } else if (const int byte = tokenByteAt(tag, 0); byte >= 0) {
      // Only the first byte is named in the comment. "<0x01><0x01>" leaves otherBytes false, while
      // "<0x8F><0x01>" sets it.
      if (firstByte < 0) firstByte = byte;
      otherBytes = otherBytes || byte != firstByte;
    }
    at = end + 1;
  }
  std::size_t count = 0;
  // Hands out the strings already in `comments` before adding new ones. A returned reference holds
  // only until the next call, which may grow the vector.
  auto next = [&]() -> std::string& {
    if (count == comments.size()) comments.emplace_back();
    return comments[count++];
  };
  if (lineBreak) next() = "</n> is a line break in the game";
  if (firstByte >= 0) {
    const std::string hex = byteName(static_cast<unsigned char>(firstByte));
    std::string& comment = next();
    comment = "<";
    comment += hex;
    comment += "> stands for the byte ";
    comment += hex;
    comment += ", which the character set cannot show";
    if (otherBytes) comment += "; so does each other <0x..> token for its byte";
  }
  if (anyTag) next() = "keep every <...> tag as it stands";
  // Drops what a previous text with more comments left behind.
  comments.resize(count);
}

bool makeSpcEntries(std::string_view spcName, const unsigned char* spc,
                    const speech::SpcLayout& layout, std::string_view charset,
                    const std::vector<std::string>* translations,
                    const std::function<void(const PoEntry& entry)>& take, std::string& refusal) {
  std::string plain, error;
  PoEntry entry;
  entry.context.emplace();
  entry.references.emplace_back();
  for (std::size_t i = 0; i < layout.records.size(); ++i) {
    const speech::SpcRecordPlace& record = layout.records[i];
    if (record.textLength == 0) continue;
    plain.clear();
    speech::appendKeyed(plain, spc + record.textAt, record.textLength, speech::kSpcTextKey & 0xFF);
    entry.id.clear();
    // Reset for each conversion, because refusalOf reads npos as "no byte to blame".
    std::size_t badAt = std::string::npos;
    if (!poTextFromGame(charset, plain, entry.id, badAt, error)) {
      refusal = refusalOf(lineTag(record.lineNumber), plain, badAt, charset, error);
      return false;
    }
    entry.context->clear();
    appendRecordContext(*entry.context, spcName, record.lineNumber);
    entry.references.front() = *entry.context;
    setTagComments(entry.id, entry.extractedComments);
    entry.translations.clear();
    // Indexed by record, not by entry: records without text are skipped above but still take up a
    // place in `translations`.
    if (translations != nullptr && !(*translations)[i].empty()) {
      const std::string& translated = (*translations)[i];
      badAt = std::string::npos;
      if (!poTextFromGame(charset, translated, entry.translations.emplace_back(), badAt, error)) {
        refusal = refusalOf("the translated text of " + lineTag(record.lineNumber), translated,
                            badAt, charset, error);
        return false;
      }
    }
    take(entry);
  }
  return true;
}

bool appendSpcEntries(std::string_view spcName, const unsigned char* spc,
                      const speech::SpcLayout& layout, std::string_view charset,
                      const std::vector<std::string>* translations, std::vector<PoEntry>& entries,
                      std::string& refusal) {
  // An upper bound, since records without text add nothing.
  entries.reserve(entries.size() + layout.records.size());
  return makeSpcEntries(
      spcName, spc, layout, charset, translations,
      [&entries](const PoEntry& entry) { entries.push_back(entry); }, refusal);
}

}  // namespace po
