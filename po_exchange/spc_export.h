// The records of an SPC file as PO entries: one entry for each record that holds text, in
// the order of the records, its msgid the record's text as translation tools show it
// (game_text.h). A record without text gets no entry: an import writes it back as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "po_exchange/po_file.h"
#include "speech_core/spc_layout.h"

namespace po {

// "[LINE:0002]": a record as the speech texts and the messages name it.
std::string lineTag(std::uint32_t lineNumber);

// The PO file of the SPC file `spcName`: "0001.spc" -> "0001.po" (".spc" in any case);
// a name without ".spc" keeps its whole name in front of ".po".
std::string poNameOf(std::string_view spcName);

// The "#." comments of an entry whose msgid is `text`, saying what its tags mean: "</n> is
// a line break in the game", "<0x8F> stands for the byte 0x8F, which the character set
// cannot show" (naming the first such token), and "keep every <...> tag as it stands"
// whenever the text holds a tag. None for a text without tags.
std::vector<std::string> tagComments(std::string_view text);
// Sets `comments` to tagComments(text), reusing the strings it holds.
void setTagComments(std::string_view text, std::vector<std::string>& comments);

// The character sets a message names as examples, for a game whose texts are not ASCII.
constexpr std::string_view kCharsetExamples =
    "--charset CP1252 (Western Europe), CP1251 (Cyrillic), CP949 (Korean), SHIFT_JIS "
    "(Japanese), GBK (Simplified Chinese), BIG5 (Traditional Chinese)";

// The entries that appendSpcEntries makes, handed to `take` one at a time as they are made,
// in the same PoEntry filled anew each time (take copies what it keeps): for a writer that
// need not hold them all. Returns false with `refusal` set as appendSpcEntries does; `take`
// may then have had some of the file's entries.
bool makeSpcEntries(std::string_view spcName, const unsigned char* spc,
                    const speech::SpcLayout& layout, std::string_view charset,
                    const std::vector<std::string>* translations,
                    const std::function<void(const PoEntry& entry)>& take, std::string& refusal);

// Appends to `entries` the entries of the SPC file `spcName`, its `size` bytes at `spc`
// laid out as `layout` says, its texts written in `charset`: for each record whose text is
// not empty, msgctxt recordContext(spcName, its line number), the msgid, a "#:" reference
// "<spcName>:<line number>" and tagComments(msgid). Where `translations` (one for each
// record, or null) holds a record's translated bytes, they become its msgstr; an empty one
// leaves the entry untranslated. Returns false with `refusal` set ("[LINE:0005] holds the
// byte 0xE9, which is not ASCII ...") when a text or translation cannot be shown in the set;
// `entries` may then hold some of the file's entries.
bool appendSpcEntries(std::string_view spcName, const unsigned char* spc,
                      const speech::SpcLayout& layout, std::string_view charset,
                      const std::vector<std::string>* translations, std::vector<PoEntry>& entries,
                      std::string& refusal);

}  // namespace po
