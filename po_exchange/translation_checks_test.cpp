// The checks of a translation against its source, and the word count, case by case.
#include "po_exchange/translation_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each finding as "break: reason" or "look: reason", in order.
std::vector<std::string> findings(std::string_view source, std::string_view translation) {
  std::vector<std::string> shown;
  for (const po::TranslationFinding& finding : po::checkTranslation(source, translation))
    shown.push_back((finding.breaksGame ? "break: " : "look: ") + finding.reason);
  return shown;
}

struct Case {
  const char* source;
  const char* translation;
  std::vector<std::string> expected;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(findings(c.source, c.translation), c.expected)
        << "source \"" << c.source << "\", translation \"" << c.translation << "\"";
}

TEST(CheckTranslationTest, SoundTranslationsHaveNoFinding) {
  expectCases({
      {"", "", {}},
      {"Hello</n>world", "Bonjour</n>le monde", {}},
      {"<0x8F>Take 250 coins.<b>", "<0x8F>Prends 250 pièces.<b>", {}},
      {"12 and 7", "7 et 12", {}},          // numbers in another order
      {"No number", "Il y a 3 chats", {}},  // a number added is no finding
      {"a < b", "a<b", {}},                 // a '<' that opens no tag is text
      {"x<\n>y", "x<\n y>", {}},            // nor one with a line end inside
      {"x<\r>y", "x<\r y>", {}},
      {" Hello ", " Salut ", {}},
      {"\r\nHello", "\nSalut", {}},  // a CR LF is one line end, as an LF
      {"\t", "\t", {}},
  });
}

TEST(CheckTranslationTest, TagsMissingAddedOrMoved) {
  expectCases({
      {"a</n>b</n>c",
       "a</n>bc",
       {"break: the tag </n> of the source is missing (the source has "
        "2, the translation 1)"}},
      {"a</n>b", "ab", {"break: the tag </n> of the source is missing"}},
      {"a</n>b</n>c",
       "abc",
       {"break: the tag </n> of the source is missing (the source has 2, "
        "the translation none)"}},
      {"Hello", "<b>Salut", {"break: the tag <b> is added"}},
      {"<b>x", "<b>x<b>", {"break: the tag <b> is added (the source has 1, the translation 2)"}},
      // Missing tags in the source's order, then added ones in the translation's.
      {"<c>a<0x8F>b</n>",
       "<y>b<x><c>",
       {"break: the tag <0x8F> of the source is missing",
        "break: the tag </n> of the source is "
        "missing",
        "break: the tag <y> is added", "break: the tag <x> is added"}},
      {"a</n>b<b>",
       "a<b>b</n>",
       {"break: the tags are in another order: source </n> <b>, translation <b> </n>"}},
      // The tags both agree on at either end are left out.
      {"<p></n>a<b></n><q>",
       "<p><b>a</n></n><q>",
       {"break: the tags are in another order: source ... </n> <b> ..., translation ... <b> "
        "</n> ..."}},
      {"<<b>", "<b>", {}},  // the first '<' opens no tag: a '<' stands inside
      {"<>", "", {"break: the tag <> of the source is missing"}},
  });
}

TEST(CheckTranslationTest, SpacesAtEitherEnd) {
  expectCases({
      {"Hello", " Salut", {"look: the translation begins with 1 space, the source with none"}},
      {"Hello  ", "Salut ", {"look: the translation ends with 1 space, the source with 2 spaces"}},
      {"\tHello\n",
       "  Salut",
       {"look: the translation begins with 2 spaces, the source with 1 tab",
        "look: the translation ends with none, the source with 1 line end"}},
      {" \t\r\nx",
       "x",
       {"look: the translation begins with none, the source with 1 space, 1 tab and 1 line end"}},
      // A text of spaces only has them at its beginning, and is reported once.
      {"   ", " ", {"look: the translation begins with 1 space, the source with 3 spaces"}},
      // A tag is no space: "</n>" at an end is the tag check's matter.
      {"Hi</n>", "Hi </n>", {}},
  });
}

TEST(CheckTranslationTest, NumbersOfTheSourceMissing) {
  expectCases({
      {"Take 250 coins", "Prends les pièces", {"look: the number 250 of the source is missing"}},
      {"1 or 1 or 2",
       "1 ou 2",
       {"look: the number 1 of the source is missing (the source has 2, "
        "the translation 1)"}},
      {"7 and 07", "7 et 7", {"look: the number 07 of the source is missing"}},
      {"Level12<b>3",
       "Niveau 123<b>",
       {"look: the number 12 of the source is missing",
        "look: the number 3 of the source is "
        "missing"}},
      // The digits of a byte token are no number.
      {"<0x8F>", "<0x8F>0", {}},
      {"<0x8F>5", "<0x8F>", {"look: the number 5 of the source is missing"}},
  });
}

TEST(CheckTranslationTest, FindingsComeInTheirOrder) {
  EXPECT_EQ(findings("Take 3</n>", " Prends</n><b>"),
            (std::vector<std::string>{
                "break: the tag <b> is added",
                "look: the translation begins with 1 space, the source with none",
                "look: the number 3 of the source is missing",
            }));
}

TEST(CountWordsTest, RunsBetweenSpacesWithoutTags) {
  struct WordCase {
    const char* text;
    std::size_t words;
  };
  const WordCase cases[] = {
      {"", 0},
      {"   \t\r\n", 0},
      {"one", 1},
      {" two  words ", 2},
      {"a\tb\rc\nd", 4},
      {"line</n>break", 2},     // the game's line break parts words
      {"<b>bold</b> text", 2},  // other tags are neither words nor spaces
      {"half<b>word", 1},
      {"<0x8F> <b> </n>", 0},  // tags alone are no words
      {"a < b", 3},            // a '<' that opens no tag is a word
      {"Ça va ? Très bien.", 5},
  };
  for (const WordCase& c : cases) EXPECT_EQ(po::countWords(c.text), c.words) << c.text;
}

}  // namespace
