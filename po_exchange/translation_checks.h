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

// The findings for `translation` of `source`, in this order:
//  - tags of the source missing, in the source's order, then tags added, in the
//    translation's, each distinct tag once ("the tag </n> of the source is missing (the
//    source has 2, the translation 1)", "the tag <b> is added"); when both hold the same tags
//    in another order, one finding lists them from the first difference to the last ("the
//    tags are in another order: source </n> <b>, translation <b> </n>"). All breaksGame.
//  - spaces (space, tab, line end; a CR LF is one) at the beginning, then at the end, that
//    differ in number from the source's ("the translation begins with 1 space, the source
//    with none"). A text of spaces only has them at its beginning.
//  - numbers (runs of ASCII digits outside tags) of the source missing in the translation,
//    counted as tags are ("the number 250 of the source is missing"). Numbers added or in
//    another order are no finding.
// Linear in the texts; allocates nothing when tags and numbers come alike in both.
std::vector<TranslationFinding> checkTranslation(std::string_view source,
                                                 std::string_view translation);

// The words of `text`: runs of characters between spaces (space, tab, CR, LF and the game's
// line break "</n>"). Other tags are neither words nor spaces: "<b>bold</b> text" has 2.
std::size_t countWords(std::string_view text);

}  // namespace po
