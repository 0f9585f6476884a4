// The game's text in translation files and back: characters where the set has them, tokens
// for every other byte, the same bytes back for any bytes, the same text on every system,
// and refusals that name the character.
#include "po_exchange/game_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/charset.h"
#include "platform/names.h"

namespace {

using std::string_literals::operator""s;

constexpr std::size_t kNone = std::string::npos;

std::string poText(std::string_view charset, std::string_view bytes) {
  std::string out, error;
  std::size_t badAt = 0;
  EXPECT_TRUE(po::poTextFromGame(charset, bytes, out, badAt, error))
      << charset << " " << platform::printableName(bytes) << ": " << error;
  return out;
}

std::string gameBytes(std::string_view charset, std::string_view text) {
  std::string out, error;
  std::size_t badAt = 0;
  EXPECT_TRUE(po::gameTextFromPo(charset, text, out, badAt, error))
      << charset << " " << platform::printableName(text) << ": " << error;
  return out;
}

TEST(GameTextTest, ShowsCharactersAndTokensAndGivesTheSameBytesBack) {
  struct Case {
    const char* charset;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      // The sample's 0001.spc, in Windows-1252.
      {"CP1252", "Caf\xE9 au lait? We only have tea.", "Caf\xC3\xA9 au lait? We only have tea."},
      // Windows reads the five unused bytes as C1 controls, iconv not at all.
      {"CP1252", "\x80\x81\x8D\x8F\x90\x9D", "\xE2\x82\xAC<0x81><0x8D><0x8F><0x90><0x9D>"},
      {"CP1252", "a\x01\tb\r\n\x7F", "a<0x01>\tb\r\n<0x7F>"},
      {"ASCII", "\0end"s, "<0x00>end"},
      {"ASCII", "plain text", "plain text"},
      {"ASCII", "</n><0x41><0xe9>", "</n><0x3C>0x41><0x3C>0xe9>"},
      {"ASCII", "<0x4g> <0X41> <0x41 <0x", "<0x4g> <0X41> <0x41 <0x"},
      {"ASCII", "<\x01 <0x1\x02", "<<0x01> <0x1<0x02>"},
      {"ASCII", "\x1B<0x41>", "<0x1B><0x3C>0x41>"},
      {"CP949", "\xB0\xA1\xB0", "\xEA\xB0\x80<0xB0>"},  // cut short
      {"CP949", "\xC9\xA1\x80", "<0xC9><0xA1><0x80>"},  // private use on Windows
      {"SHIFT_JIS", "\x5C\x7E", "\\~"},                 // as Windows reads them
      {"SHIFT_JIS", "\x81 \x81", "<0x81> <0x81>"},      // no second byte
      // The NEC-selected IBM extensions and NEC's row 13 repeat characters that the set
      // writes otherwise.
      {"SHIFT_JIS", "\x82\xA0\xED\x40\xFA\x5C", "\xE3\x81\x82<0xED><0x40>\xE7\xBA\x8A"},
      {"CP932", "\x87\x90\x81\xE0", "<0x87><0x90>\xE2\x89\x92"},
      {"UTF-8", "Caf\xC3\xA9 \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"UTF-8", "\xC2\x85\xE9t\xC3", "<0xC2><0x85><0xE9>t<0xC3>"},
      {"UTF-8", "\xEE\x80\x80", "\xEE\x80\x80"},  // the game's own glyph
  };
  for (const Case& c : cases) {
    const std::string text = poText(c.charset, c.bytes);
    EXPECT_EQ(text, c.text) << c.charset << " " << platform::printableName(c.bytes);
    EXPECT_EQ(gameBytes(c.charset, text), c.bytes) << c.charset << " " << text;
  }
}

TEST(GameTextTest, TakesTokensInEitherCaseAndLeavesOtherBracketsAsText) {
  EXPECT_EQ(gameBytes("CP1252", "<0xe9><0x3c>0x41><0xFF>"), "\xE9<0x41>\xFF");
  EXPECT_EQ(gameBytes("ASCII", "<0x4 <0xG1> <0x41 </n> <<0x0A>"), "<0x4 <0xG1> <0x41 </n> <\n");
  std::string out = "kept:", error;
  std::size_t badAt = 0;
  ASSERT_TRUE(po::poTextFromGame("ASCII", "a", out, badAt, error));
  ASSERT_TRUE(po::gameTextFromPo("ASCII", "b", out, badAt, error));
  EXPECT_EQ(out, "kept:ab");
}

TEST(GameTextTest, RefusesWhatTheSetCannotHoldNamingTheCharacter) {
  struct Case {
    const char* charset;
    std::string text;
    std::size_t badAt;
    std::string error;
  };
  const std::string otherwise = ": write it otherwise, or name the game's own character set";
  const Case cases[] = {
      {"ASCII", "Caf\xC3\xA9", 3, "'\xC3\xA9' (U+00E9) cannot be written in ASCII" + otherwise},
      {"CP1252", "<0x01>ok \xE4\xB8\x80", 9,
       "'\xE4\xB8\x80' (U+4E00) cannot be written in CP1252" + otherwise},
      {"CP1252", "\xF0\x9F\x98\x80", 0,
       "'\xF0\x9F\x98\x80' (U+1F600) cannot be written in CP1252" + otherwise},
      // iconv would write these as bytes that read back as other characters.
      {"SHIFT_JIS", "a\xC2\xA5", 1,
       "'\xC2\xA5' (U+00A5) cannot be written in SHIFT_JIS" + otherwise},
      {"CP932", "\xC2\xA2", 0, "'\xC2\xA2' (U+00A2) cannot be written in CP932" + otherwise},
      // Windows would write these; they travel as tokens.
      {"CP1252", "\xC2\x81", 0,
       "the control character U+0081 cannot be written in CP1252" + otherwise},
      {"CP949", "\xEE\x80\x80", 0,
       "'\xEE\x80\x80' (U+E000) cannot be written in CP949" + otherwise},
      {"ASCII", "ok<0xE9>", 2,
       "the token <0xE9> stands for a byte above 0x7F, which ASCII does not have" + otherwise},
      {"CP1252", "ab\xE9", 2,
       "the text is not UTF-8: the byte 0xE9 belongs to no UTF-8 character; save the "
       "translation file as UTF-8"},
      {"UTF-8", "\xC3", 0,
       "the text is not UTF-8: the byte 0xC3 belongs to no UTF-8 character; save the "
       "translation file as UTF-8"},
      {"CP037", "x", kNone,
       "the character set \"CP037\" does not write each ASCII character as one byte of its "
       "own, as the game's text does: name the game's own character set, such as CP1252, CP949, "
       "SHIFT_JIS or UTF-8"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    std::size_t badAt = 0;
    EXPECT_FALSE(po::gameTextFromPo(c.charset, c.text, out, badAt, error)) << c.text;
    EXPECT_EQ(badAt, c.badAt) << c.text;
    EXPECT_EQ(error, c.error);
  }

  std::string out, error;
  std::size_t badAt = 0;
  EXPECT_FALSE(po::poTextFromGame("ASCII", "ok\x01\xE9", out, badAt, error));
  EXPECT_EQ(badAt, 3u);
  EXPECT_EQ(error,
            "the byte 0xE9 is not ASCII: name the game's character set, such as CP1252, CP949, "
            "SHIFT_JIS or UTF-8");
  for (const char* unknown : {"NO-SUCH-SET", ""}) {
    EXPECT_FALSE(po::poTextFromGame(unknown, "x", out, badAt, error));
    EXPECT_EQ(badAt, kNone);
    EXPECT_NE(error.find("is not known here"), std::string::npos) << error;
    EXPECT_FALSE(po::gameTextFromPo(unknown, "x", out, badAt, error));
    EXPECT_EQ(badAt, kNone);
  }
}

// Random records: every one comes back as the same bytes, through valid UTF-8.
TEST(GameTextTest, AnyBytesComeBackTheSame) {
  struct Set {
    const char* charset;
    unsigned char highest;  // the highest byte of the records
    std::string letters;    // whole characters of the set, to be mixed in
  };
  const Set sets[] = {
      {"ASCII", 0x7F, ""},
      {"CP1252", 0xFF, "\xE9\x80"},
      {"CP949", 0xFF, "\xB0\xA1\xC9\xA1"},
      {"SHIFT_JIS", 0xFF, "\x82\xA0\xED\x40\x87\x90"},
      {"UTF-8", 0xFF, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\x85"},
  };
  const std::string brackets = "<0x3CaF>";
  for (const Set& set : sets) {
    std::mt19937 random(20240611);
    for (int record = 0; record < 3000; ++record) {
      std::string bytes;
      const int length = static_cast<int>(random() % 24);
      for (int i = 0; i < length; ++i) {
        const auto pick = random() % 10;
        if (pick < 3) {
          bytes += brackets[random() % brackets.size()];
        } else if (pick < 5 && !set.letters.empty()) {
          const std::size_t from = random() % set.letters.size();
          bytes += set.letters.substr(from, 1 + random() % 4);
        } else {
          bytes += static_cast<char>(random() % (set.highest + 1u));
        }
      }
      std::string text, back, error;
      std::size_t badAt = 0;
      ASSERT_TRUE(po::poTextFromGame(set.charset, bytes, text, badAt, error))
          << set.charset << " " << platform::printableName(bytes) << ": " << error;
      ASSERT_EQ(platform::firstNonUtf8Byte(text), kNone)
          << set.charset << " " << platform::printableName(bytes);
      ASSERT_TRUE(po::gameTextFromPo(set.charset, text, back, badAt, error))
          << set.charset << " " << platform::printableName(bytes) << ": " << error;
      ASSERT_EQ(back, bytes) << set.charset << " " << platform::printableName(text);
    }
  }
}

// Every byte, and every pair that begins with a high byte, read in the sets of the games the
// toolkit knows: a digest of the texts that Linux and Windows must both give.
TEST(GameTextTest, EverySystemShowsTheSameText) {
  const auto digest = [](const char* charset) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&](std::string_view bytes) {
      for (char c : poText(charset, bytes) + '\n')
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    };
    for (int first = 0; first < 256; ++first) {
      add(std::string(1, static_cast<char>(first)));
      if (first < 0x80) continue;
      for (int second = 0; second < 256; ++second)
        add(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
    return hash;
  };
  EXPECT_EQ(digest("CP1252"), 11051483632634708399u);
  EXPECT_EQ(digest("CP949"), 13776631770722265156u);
  EXPECT_EQ(digest("CP932"), 400773375515812712u);
  EXPECT_EQ(digest("SHIFT_JIS"), digest("CP932"));

  // Behind a user-defined character, which Windows decodes and iconv refuses: catches a
  // reading that takes up again behind the whole character on one system and behind its
  // first byte on the other.
  EXPECT_EQ(poText("CP949", "\xC9\xEB\xF5Y"), "<0xC9>\xE6\xA4\x85Y");
  EXPECT_EQ(poText("CP932", "\xF0\x40\x41"), "<0xF0>@A");
}

}  // namespace
