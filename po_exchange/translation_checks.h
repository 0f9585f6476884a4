// What a translation may break in the game, compared with its source: both as translation
// files show them (game_text.h). A tag is "<" up to the next ">" with no "<" or line end
// inside ("</n>", the byte tokens "<0x8F>", any "<...>" of the game's).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace po {

struct TranslationFinding {
  // True where the game shows the translation broken (a tag missing, added or moved):
  // such a finding fails a check. False for what is only worth a look.
  bool breaksGame = false;
  std::string reason;  // "the tag </n> of the source is missing", ...
};

// The findings for `translation` of `source`, in this order: tags of the source missing,
// tags added, tags in another order (breaksGame); leading or trailing spaces that differ
// from the source's; numbers (runs of digits) of the source missing in the translation.
std::vector<TranslationFinding> checkTranslation(std::string_view source,
                                                 std::string_view translation);

// The words of `text`: runs of characters between spaces, tags not counted.
std::size_t countWords(std::string_view text);

}  // namespace po
