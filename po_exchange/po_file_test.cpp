// PO files as translation tools write them, read into entries; what the reader refuses and
// where; the writer's bytes (gettext's order, escapes and wrapping), read back unchanged, and
// checked by gettext's own msgfmt and msgcat where they are installed.
#include "po_exchange/po_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/testutil.h"

namespace {

using po::PoEntry;
using po::PoFile;
using po::PoProblem;

// Every field of `entry` but its line, for comparisons that show what differs.
std::string described(const PoEntry& entry) {
  std::string out;
  auto list = [&out](const char* name, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) out += std::string(name) + "[" + text + "] ";
  };
  auto optional = [&out](const char* name, const std::optional<std::string>& text) {
    // An unset text prints nothing and an empty one prints "ctxt[] ", so msgctxt "" and no msgctxt
    // stay different in comparisons.
    if (text) out += std::string(name) + "[" + *text + "] ";
  };
  list("#", entry.translatorComments);
  list("#.", entry.extractedComments);
  list("#:", entry.references);
  list("#,", entry.flags);
  optional("#|ctxt", entry.previousContext);
  optional("#|id", entry.previousId);
  optional("ctxt", entry.context);
  out += "id[" + entry.id + "] ";
  optional("plural", entry.idPlural);
  list("str", entry.translations);
  // No space follows this word, while the other parts end in one: the expected string of an active
  // entry ends in a space, that of an obsolete entry in "obsolete".
  if (entry.obsolete) out += "obsolete";
  return out;
}

// One string for each entry, in file order, so that comparing two files also compares how many
// entries they have and in which order.
std::vector<std::string> described(const PoFile& file) {
  std::vector<std::string> out;
  for (const PoEntry& entry : file.entries) out.push_back(described(entry));
  return out;
}

PoFile readOrFail(std::string_view text) {
  PoFile file;
  PoProblem problem;
  // EXPECT, not ASSERT, because ASSERT needs a function that returns void. After a failed read the
  // caller goes on with whatever `file` holds, so a test that indexes the entries should check
  // their number first.
  EXPECT_TRUE(po::readPo(text, file, problem)) << "line " << problem.line << ": " << problem.reason;
  return file;
}

// The problem of a file that must be refused.
PoProblem refusalOf(std::string_view text) {
  PoFile file;
  PoProblem problem;
  EXPECT_FALSE(po::readPo(text, file, problem)) << text;
  return problem;
}

constexpr std::string_view kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: game 1.0\\n\"\n"
    "\"Report-Msgid-Bugs-To: \\n\"\n"
    "\"POT-Creation-Date: 2024-03-01 10:00+0000\\n\"\n"
    "\"PO-Revision-Date: 2024-03-02 11:00+0100\\n\"\n"
    "\"Last-Translator: Anne <anne@example.com>\\n\"\n"
    "\"Language-Team: French <fr@example.com>\\n\"\n"
    "\"Language: fr\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n";

// What msgmerge and Poedit write: every kind of comment, previous strings, a context, a
// plural, wrapped strings and obsolete entries.
constexpr std::string_view kEditedFile =
    "# French translation of the game.\n"  // 1
    "# Anne <anne@example.com>, 2024.\n"   // 2
    "#\n"                                  // 3
    "#, fuzzy\n"                           // 4
    "msgid \"\"\n"                         // 5
    "msgstr \"\"\n"                        // 6
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n"
    "\n"
    "# checked with the team\n"  // 10
    "#. Speaker: Makoto\n"
    "#: 0001.spc:0002\n"
    "#, fuzzy, no-wrap ,c-format\n"
    "#| msgctxt \"0001.spc:0001\"\n"
    "#| msgid \"Good \"\n"
    "#| \"morning\"\n"
    "#| msgid_plural \"dropped\"\n"
    "msgctxt \"0001.spc:0002\"\n"
    "msgid \"\"\n"
    "\"Good morning, \"\n"  // 20
    "\"everyone.\\n\"\n"
    "\"Shall we start?\"\n"
    "msgstr \"Bonjour à tous.\\nOn commence ?\"\n"
    "\n"
    "msgid \"one file\"\n"  // 25
    "msgid_plural \"%d files\"\n"
    "msgstr[0] \"un fichier\"\n"
    "msgstr[1] \"%d fichiers\"\n"
    "\n"
    "#, fuzzy\n"  // 30
    "#~| msgid \"Gone \"\n"
    "#~| \"away\"\n"
    "#~ msgctxt \"0002.spc:0001\"\n"
    "#~ msgid \"Gone\"\n"
    "#~ msgstr \"\"\n"
    "#~ \"Parti\"\n"
    "\n"
    "#~ msgid \"Gone\"\n"  // 38
    "#~ msgstr \"Parti aussi\"\n";

TEST(PoReaderTest, ReadsEveryPartOfAnEntry) {
  const PoFile file = readOrFail(kEditedFile);
  // The references taken below index up to entry 4, so a wrong number of entries has to stop the
  // test here.
  ASSERT_EQ(file.entries.size(), 5u);
  const PoEntry& header = file.entries[0];
  EXPECT_TRUE(header.isHeader());
  EXPECT_EQ(header.line, 1u);
  EXPECT_EQ(header.translatorComments,
            (std::vector<std::string>{"French translation of the game.",
                                      "Anne <anne@example.com>, 2024.", ""}));
  EXPECT_TRUE(header.fuzzy());
  // Compares addresses: header() has to point into `entries`, not to a copy.
  EXPECT_EQ(file.header(), &header);

  const PoEntry& greeting = file.entries[1];
  EXPECT_EQ(greeting.line, 10u);
  EXPECT_EQ(described(greeting),
            "#[checked with the team] #.[Speaker: Makoto] #:[0001.spc:0002] #,[fuzzy] "
            "#,[no-wrap] #,[c-format] #|ctxt[0001.spc:0001] #|id[Good morning] "
            "ctxt[0001.spc:0002] id[Good morning, everyone.\nShall we start?] "
            "str[Bonjour à tous.\nOn commence ?] ");
  EXPECT_TRUE(greeting.hasFlag("no-wrap"));
  // A flag has to match as a whole: "no" begins "no-wrap" but is not a flag of this entry.
  EXPECT_FALSE(greeting.hasFlag("no"));

  const PoEntry& plural = file.entries[2];
  EXPECT_EQ(plural.line, 25u);
  EXPECT_EQ(described(plural), "id[one file] plural[%d files] str[un fichier] str[%d fichiers] ");
  EXPECT_EQ(plural.translation(), "un fichier");
  EXPECT_FALSE(plural.isHeader());

  EXPECT_EQ(file.entries[3].line, 30u);
  EXPECT_EQ(described(file.entries[3]),
            "#,[fuzzy] #|id[Gone away] ctxt[0002.spc:0001] id[Gone] str[Parti] obsolete");
  EXPECT_EQ(file.entries[4].line, 38u);
  EXPECT_EQ(described(file.entries[4]), "id[Gone] str[Parti aussi] obsolete");
  EXPECT_FALSE(file.entries[4].isHeader());
}

TEST(PoReaderTest, UnescapesEveryEscapeOfGettext) {
  // `written` is put between the quotes of a msgstr, and `text` is what the reader has to make of
  // it. The raw literals keep their backslashes for the reader, whereas those in `text` are
  // resolved by the C++ compiler.
  struct Case {
    std::string_view written;
    std::string_view text;
  };
  // An octal escape ends after three digits, so \1012 is \101, the letter A, and then a 2. A hex
  // escape ends at the first character that is no hex digit, so \x9z is a tab and then z. \303\251
  // are the two bytes of é, neither of which is UTF-8 alone, so the text can be judged only once
  // it is unescaped.
  const Case cases[] = {
      {R"(\\ \" \n \t \r)", "\\ \" \n \t \r"},
      {R"(\a\b\f\v\?\')", "\a\b\f\v?'"},
      {R"(\1\12\101\1012)",
       "\1\12\101\101"
       "2"},                            // octal: one to three digits
      {R"(\x41\x7e\x9z)", "A~\tz"},     // hex: every digit that follows
      {R"(\303\251t\xC3\xA9)", "été"},  // bytes that make UTF-8 together
      {"raw\ttab and caf\xC3\xA9", "raw\ttab and café"},
  };
  for (const Case& c : cases) {
    const PoFile file = readOrFail("msgid \"a\"\nmsgstr \"" + std::string(c.written) + "\"\n");
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].translation(), c.text) << c.written;
  }
}

// Byte order marks, CR LF and mixed line ends, blank lines and spaces before keywords, no
// final line end: the entries stay the same, and so do their lines.
TEST(PoReaderTest, TakesTheFileAsEditorsSaveIt) {
  const std::string plain = std::string(kEditedFile);
  const std::vector<std::string> expected = described(readOrFail(plain));
  std::string crLf, mixed, indented;
  bool odd = false;
  for (char c : plain) {
    if (c == '\n') {
      crLf += '\r';
      // The assignment inside the condition is meant: it flips `odd` and tests the new value.
      if ((odd = !odd)) mixed += '\r';
    }
    crLf += c;
    mixed += c;
  }
  for (std::size_t at = 0; at < plain.size(); ++at) {
    // Comment lines get one space, the others a space and a tab. A blank line counts among the
    // others, so this variant also has lines that hold nothing but white space.
    if (at == 0 || plain[at - 1] == '\n') indented += plain[at] == '#' ? " " : " \t";
    indented += plain[at];
  }
  std::string spaced = plain;  // blank lines between lines of one entry, and at the end
  // Finding the line end first and adding 1 puts the new text at the start of the line. It also
  // passes over the "#| msgctxt" line, where no line end stands right before the keyword. The two
  // blank lines, one holding a space, come between the greeting's comments and its msgctxt.
  spaced.replace(spaced.find("\nmsgctxt \"0001") + 1, 0, "\n \n");
  // This one lands between the msgid and the msgid_plural of the third entry, as a CR LF line in a
  // file of LF lines.
  spaced.replace(spaced.find("\nmsgid_plural") + 1, 0, "\r\n");
  spaced += "\n\n";
  const struct {
    const char* name;
    std::string text;
  } variants[] = {
      {"byte order mark", "\xEF\xBB\xBF" + plain},
      {"CR LF", crLf},
      {"byte order mark and CR LF", "\xEF\xBB\xBF" + crLf},
      {"mixed line ends", mixed},
      {"no final line end", plain.substr(0, plain.size() - 1)},
      {"CR LF without the final one", crLf.substr(0, crLf.size() - 2)},
      {"spaces and tabs before keywords", indented},
  };
  for (const auto& variant : variants) {
    const PoFile file = readOrFail(variant.text);
    EXPECT_EQ(described(file), expected) << variant.name;
    ASSERT_EQ(file.entries.size(), 5u) << variant.name;
    // Shows that a CR LF counts as one line end and that the byte order mark does not move the
    // count.
    EXPECT_EQ(file.entries[2].line, 25u) << variant.name;
  }
  EXPECT_EQ(described(readOrFail(spaced)), expected);
}

TEST(PoReaderTest, TakesEntriesInAnyOrderWithTheHeaderAnywhere) {
  const PoFile file = readOrFail(
      "msgid \"b\"\nmsgstr \"B\"\n\n"
      "#~ msgid \"old\"\n#~ msgstr \"OLD\"\n\n" +
      std::string(kHeader) + "\nmsgid \"a\"\nmsgstr \"A\"\n");
  ASSERT_EQ(file.entries.size(), 4u);
  // The header is the third entry here, behind an active and an obsolete one, and reading leaves
  // it in its place. The writer is what moves it to the front.
  EXPECT_EQ(file.header(), &file.entries[2]);
  // The name is matched in any case but as a whole: "Language-Team" begins with the same word, and
  // its value is not in the result.
  EXPECT_EQ(file.headerValues("language"), std::vector<std::string>{"fr"});
}

TEST(PoReaderTest, RefusesWhatIsNotPoWithItsLine) {
  struct Case {
    const char* name;
    // A string of its own, not a view: some cases are joined from kHeader at run time, and a view
    // of such a temporary would dangle once the array is built. The two cases with zero bytes give
    // their length, 24 and 8, since a literal without one would end at its first zero byte.
    std::string text;
    std::size_t line;
    // A part of the reason, looked for anywhere in it, so the wording around it may change without
    // touching the case.
    std::string_view reason;
  };
  const Case cases[] = {
      {"string not closed", "msgid \"a\"\nmsgstr \"b\n", 2, "the string is not closed"},
      {"backslash at the end", "msgid \"a\\\"\nmsgstr \"\"\n", 1, "the string is not closed"},
      {"quote inside a string", "msgid \"a\"\nmsgstr \"say \"hi\"\"\n", 2,
       "text after the string: \"hi\"\"\"; a '\"' inside a string is written \\\""},
      {"text after a continuation", "msgid \"a\"\nmsgstr \"\"\n\"b\" c\n", 3,
       "text after the string: \"c\""},
      {"control bytes after a string",
       "msgid \"a\" \x01"
       "b\x7F\nmsgstr \"\"\n",
       1, "text after the string: \"\\001b\\177\""},
      {"Latin-1 after a string", "msgid \"a\" caf\xE9\nmsgstr \"\"\n", 1,
       "text after the string: \"caf\\xE9\""},
      {"msgstr without msgid", "# note\nmsgstr \"b\"\n", 2, "msgstr without a msgid before it"},
      {"two msgids", "\nmsgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", 3,
       "a second msgid: the entry at line 2 has no msgstr"},
      {"msgctxt after msgid", "msgid \"a\"\nmsgctxt \"c\"\nmsgstr \"\"\n", 2,
       "msgctxt out of place: the entry at line 1 has no msgstr"},
      {"two msgstrs", "msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", 3, "a second msgstr"},
      {"no msgstr at the end", "msgid \"a\"\nmsgstr \"\"\n\nmsgid \"b\"\n\"c\"\n", 4,
       "the file ends in an entry without msgstr"},
      {"a context alone", "msgctxt \"a\"\n", 1, "the file ends in an entry without msgid"},
      {"unknown keyword", "msgid \"a\"\nmsgtsr \"b\"\n", 2, "unknown keyword \"msgtsr\""},
      {"stray text", "msgid \"a\"\nmsgstr \"b\"\n}\n", 3, "unknown keyword \"}\""},
      {"keyword without its string", "msgid \"a\"\nmsgstr\n", 2, "msgstr has no string after it"},
      {"string without keyword", "\"a\"\nmsgid \"a\"\nmsgstr \"\"\n", 1,
       "a string with no keyword before it"},
      {"string after a comment", "msgid \"a\"\nmsgstr \"\"\n# c\n\"b\"\n", 4,
       "a string with no keyword before it"},
      {"unknown escape", "msgid \"a\"\nmsgstr \"\"\n\"\\q\"\n", 3, "unknown escape \"\\q\""},
      {"hex escape without digits", "msgid \"\\xg\"\nmsgstr \"\"\n", 1, "\"\\x\" without hex"},
      {"escape beyond a byte", "msgid \"\\x141\"\nmsgstr \"\"\n", 1, "larger than one byte"},
      {"zero byte by octal escape", "msgid \"a\"\nmsgstr \"a\\0b\"\n", 2,
       "a zero byte (\\0) in a string"},
      {"zero byte by hex escape", "msgid \"a\\x00\"\nmsgstr \"\"\n", 1, "a zero byte (\\x00)"},
      {"zero byte in the file", std::string("msgid \"a\"\nmsgstr \"\"\n# \0\n", 24), 3,
       "a zero byte"},
      {"UTF-16", std::string("\xFF\xFEm\0s\0g\0", 8), 1, "the file is saved as UTF-16"},
      {"Latin-1 bytes", "msgid \"a\"\nmsgstr \"\"\n\n# caf\xE9\nmsgid \"b\"\nmsgstr \"\"\n", 4,
       "bytes that are not UTF-8 text"},
      {"escapes that are not UTF-8", "msgid \"a\"\nmsgstr \"\"\n\"\\351t\\303\"\n\"\\251\"\n", 2,
       "give bytes that are not UTF-8 text"},
      {"comment inside an entry", "msgid \"a\"\n#. note\nmsgstr \"\"\n", 2,
       "a comment between the msgid and the msgstr of the entry at line 1"},
      {"obsolete msgstr of an active msgid", "msgid \"a\"\n#~ msgstr \"\"\n", 2,
       "mixes lines that begin with \"#~\" and lines that do not"},
      {"active continuation of an obsolete string", "#~ msgid \"a\"\n\"b\"\n#~ msgstr \"\"\n", 2,
       "a string line without \"#~\" or \"#|\" continues one that begins with \"#~\""},
      {"indexed msgstr without plural", "msgid \"a\"\nmsgstr[0] \"\"\n", 2,
       "msgstr[0] in an entry without msgid_plural"},
      {"plain msgstr of a plural", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"\"\n", 3,
       "this entry has a msgid_plural"},
      {"plural forms out of order", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"\"\n", 3,
       "msgstr[1] where msgstr[0] was expected"},
      {"msgid_plural after msgstr", "msgid \"a\"\nmsgstr \"\"\nmsgid_plural \"b\"\n", 3,
       "msgid_plural after the msgstr"},
      {"previous msgstr", "#| msgstr \"a\"\nmsgid \"a\"\nmsgstr \"\"\n", 1,
       "#| msgstr: these lines hold the previous msgctxt, msgid and msgid_plural only"},
      {"comments after the last entry", "msgid \"a\"\nmsgstr \"\"\n\n#\n# forgotten\n", 5,
       "comments after the last entry belong to no entry"},
      {"duplicate entry", "# first\nmsgid \"a\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"x\"\n", 5,
       "duplicate entry; the first is at line 1"},
      {"duplicate in one context",
       std::string(kHeader) + "\nmsgctxt \"c\"\nmsgid \"a\"\nmsgstr \"\"\n"
                              "\nmsgctxt \"c\"\nmsgid \"a\"\nmsgstr \"\"\n",
       19, "duplicate entry; the first is at line 15"},
      {"duplicate header", std::string(kHeader) + "\n" + std::string(kHeader), 15,
       "duplicate entry; the first is at line 1"},
  };
  for (const Case& c : cases) {
    const PoProblem problem = refusalOf(c.text);
    EXPECT_EQ(problem.line, c.line) << c.name << ": " << problem.reason;
    // The reason is printed on failure, so a changed message shows what the reader says now.
    EXPECT_NE(problem.reason.find(c.reason), std::string::npos) << c.name << ": " << problem.reason;
  }
}

TEST(PoReaderTest, TakesTheSameTextUnderOtherContextsAndObsoleteTwins) {
  // Five entries with the msgid "a". No context, the empty context and "x" are three different
  // keys, and the last two entries are the same obsolete text twice, which the check for
  // duplicates passes over.
  const PoFile file = readOrFail(
      "msgid \"a\"\nmsgstr \"\"\n\nmsgctxt \"\"\nmsgid \"a\"\nmsgstr \"\"\n\n"
      "msgctxt \"x\"\nmsgid \"a\"\nmsgstr \"\"\n\n#~ msgid \"a\"\n#~ msgstr \"\"\n\n"
      "#~ msgid \"a\"\n#~ msgstr \"b\"\n");
  EXPECT_EQ(file.entries.size(), 5u);
}

TEST(PoReaderTest, RefusesAHeaderOfAnotherCharacterSet) {
  // Ends inside the string of the Content-Type line, which each use completes with its character
  // set, an escaped line end and the closing quote.
  const std::string before =
      "# header\nmsgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"Content-Type: text/plain; ";
  // The name is compared in any case and "utf8" does without its hyphen. CHARSET is what a gettext
  // template holds before it is filled in. readOrFail does the checking, so its result is dropped.
  for (const char* accepted : {"charset=UTF-8", "charset=utf-8", "CHARSET=Utf8", "charset=CHARSET",
                               "charset=ascii", "charset=US-ASCII"})
    readOrFail(before + accepted + "\\n\"\n");
  const PoProblem problem = refusalOf(before + "charset=ISO-8859-1\\n\"\n");
  EXPECT_EQ(problem.line, 5u);
  EXPECT_EQ(problem.reason,
            "the header names the character set \"ISO-8859-1\"; save the file as UTF-8 and "
            "write charset=UTF-8 in its Content-Type");
  // Saved in the set the header names: the header is what the translator is told of.
  const PoProblem latin1 =
      refusalOf(before + "charset=ISO-8859-1\\n\"\n\nmsgid \"caf\xE9\"\nmsgstr \"\"\n");
  // The byte E9 in the msgid would be refused on its own as not being UTF-8. This holds only while
  // the header's character set takes precedence over that reason.
  EXPECT_NE(latin1.reason.find("\"ISO-8859-1\""), std::string::npos) << latin1.reason;
}

TEST(PoFileTest, HeaderValuesInAnyCaseAndEmptyOnesLeftOut) {
  const PoFile file = readOrFail(std::string(kHeader) +
                                 "\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"c\"\n"
                                 "msgstr[1] \"d\"\n");
  // The value is the whole rest of the header line after the colon, with its semicolon and equals
  // signs, trimmed of the space before it.
  EXPECT_EQ(file.headerValues("plural-forms"),
            std::vector<std::string>{"nplurals=2; plural=(n > 1);"});
  // A header line with nothing after its colon gives one empty value, while a name that is not
  // there gives no values, as the next check shows. A caller can tell the two apart.
  EXPECT_EQ(file.headerValues("Report-Msgid-Bugs-To"), std::vector<std::string>{""});
  EXPECT_TRUE(file.headerValues("X-Generator").empty());
  EXPECT_EQ(file.entries[1].translation(), "c");
  // An empty file and an entry without translations have to give empty results rather than fail.
  // translation() returns a reference, so it needs a string to refer to even here.
  EXPECT_TRUE(PoFile().headerValues("Language").empty());
  EXPECT_EQ(PoFile().header(), nullptr);
  EXPECT_EQ(PoEntry().translation(), "");
}

// Entries as a program makes them: every field, escapes, long texts.
PoFile madeFile() {
  // The header is put second on purpose, so that a writer that merely kept the order would fail.
  // The first entry has every kind of comment, and an msgid with a quote, a backslash and control
  // characters.
  PoFile file;
  PoEntry entry;
  entry.translatorComments = {"checked", ""};
  entry.extractedComments = {"Speaker: Makoto"};
  entry.references = {"0001.spc:0002"};
  entry.flags = {"fuzzy", "c-format"};
  entry.previousContext = "0001.spc:0001";
  entry.previousId = "Hello";
  entry.context = "0001.spc:0002";
  entry.id = "Hello, \"friend\"\\ \x01\x7F\t\r";
  entry.translations = {"Salut"};
  file.entries.push_back(entry);

  // The defaults make this the header: an empty id, no context and not obsolete.
  PoEntry header;
  header.translatorComments = {"French translation"};
  header.translations = {"Language: fr\nContent-Type: text/plain; charset=UTF-8\n"};
  file.entries.push_back(header);

  PoEntry plural;
  plural.id = "one";
  plural.idPlural = "many";
  plural.translations = {"un", "beaucoup"};
  file.entries.push_back(plural);

  PoEntry obsolete;
  obsolete.obsolete = true;
  obsolete.flags = {"fuzzy"};
  obsolete.previousId = "Bye";
  obsolete.context = "0002.spc:0001";
  obsolete.id = "Goodbye\nfor now";
  obsolete.translations = {"Au revoir"};
  file.entries.push_back(obsolete);
  return file;
}

TEST(PoWriterTest, WritesEntriesInGettextsOrderHeaderFirst) {
  // An empty comment is a bare "#" without a space after it. The \r in the first msgid does not
  // split it, whereas the \n in "Goodbye\nfor now" does, which puts an empty string on the
  // keyword's line. The flags of an obsolete entry stay "#, ", while its previous msgid becomes
  // "#~| ".
  EXPECT_EQ(po::writePo(madeFile()),
            "# French translation\n"
            "msgid \"\"\n"
            "msgstr \"\"\n"
            "\"Language: fr\\n\"\n"
            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\n"
            "# checked\n"
            "#\n"
            "#. Speaker: Makoto\n"
            "#: 0001.spc:0002\n"
            "#, fuzzy, c-format\n"
            "#| msgctxt \"0001.spc:0001\"\n"
            "#| msgid \"Hello\"\n"
            "msgctxt \"0001.spc:0002\"\n"
            "msgid \"Hello, \\\"friend\\\"\\\\ \\001\\177\\t\\r\"\n"
            "msgstr \"Salut\"\n"
            "\n"
            "msgid \"one\"\n"
            "msgid_plural \"many\"\n"
            "msgstr[0] \"un\"\n"
            "msgstr[1] \"beaucoup\"\n"
            "\n"
            "#, fuzzy\n"
            "#~| msgid \"Bye\"\n"
            "#~ msgctxt \"0002.spc:0001\"\n"
            "#~ msgid \"\"\n"
            "#~ \"Goodbye\\n\"\n"
            "#~ \"for now\"\n"
            "#~ msgstr \"Au revoir\"\n");
  EXPECT_EQ(po::writePo(PoFile()), "");
}

TEST(PoWriterTest, EscapesAsGettextDoes) {
  EXPECT_EQ(po::escapePoString("a\\b\"c\n\t\r\a\b\f\v"), R"(a\\b\"c\n\t\r\a\b\f\v)");
  // Three octal digits even where fewer would do: the byte 1B is 33 in octal, and \33 before the 7
  // would be read back as the single escape \337. The C++ literal is split for a like reason,
  // since \x1B would take the 7 as a hex digit.
  EXPECT_EQ(po::escapePoString("\x01\x1B"
                               "7\x1F\x7F"),
            R"(\001\0337\037\177)");
  // Bytes of UTF-8 characters, question marks and apostrophes are written as they are, though the
  // reader also takes \? and \'.
  EXPECT_EQ(po::escapePoString("café ? ' <0x8F>"), "café ? ' <0x8F>");
}

// The lines of `text` written as the msgid of an entry (flagged `flag` unless empty, obsolete
// when asked), without the entry's msgstr line.
std::vector<std::string> msgidLines(std::string_view text, const char* flag = "",
                                    bool obsolete = false) {
  PoFile file;
  PoEntry entry;
  entry.id = text;
  entry.obsolete = obsolete;
  if (*flag) entry.flags = {flag};
  file.entries.push_back(entry);
  std::vector<std::string> lines;
  // Kept in a variable of its own because `written` is a view into it, which the loop shortens
  // line by line.
  const std::string bytes = po::writePo(file);
  std::string_view written = bytes;
  for (std::size_t end; (end = written.find('\n')) != std::string_view::npos;
       written.remove_prefix(end + 1))
    lines.emplace_back(written.substr(0, end));
  // With a flag, the first line written is the "#, " line.
  if (*flag) lines.erase(lines.begin());
  // The entry has no translations, so its msgstr is the single line msgstr "" at the end.
  lines.pop_back();
  return lines;
}

TEST(PoWriterTest, WrapsAt79ColumnsAfterSpacesAndLineEnds) {
  const std::string word9 = "abcdefgh ";          // nine columns
  const std::string fits = std::string(70, 'x');  // msgid "<70>" is 79 columns
  using Lines = std::vector<std::string>;
  EXPECT_EQ(msgidLines(fits), Lines{"msgid \"" + fits + "\""});
  // The text is 68 letters and a line end, which is written in two columns, so it is as wide as
  // the one above. A line end that closes the text does not split it.
  EXPECT_EQ(msgidLines(fits.substr(2) + "\n"), Lines{"msgid \"" + fits.substr(2) + "\\n\""});
  // A line end with text after it splits even a short string, and the keyword's line then holds an
  // empty one.
  EXPECT_EQ(msgidLines("a\nb"), (Lines{"msgid \"\"", "\"a\\n\"", "\"b\""}));
  EXPECT_EQ(msgidLines("a\n\n"), (Lines{"msgid \"\"", "\"a\\n\"", "\"\\n\""}));
  // Eight words and a piece: 72 + 5 columns fill a line of 79 with its quotes; one more
  // column goes onto the next line, with the word it belongs to.
  const std::string eight = word9 + word9 + word9 + word9 + word9 + word9 + word9 + word9;
  EXPECT_EQ(msgidLines(eight + "wxyz " + "end"),
            (Lines{"msgid \"\"", "\"" + eight + "wxyz \"", "\"end\""}));
  EXPECT_EQ(msgidLines(eight + "vwxyz " + "end"),
            (Lines{"msgid \"\"", "\"" + eight + "\"", "\"vwxyz end\""}));
  // An escape counts as wide as it is written.
  EXPECT_EQ(msgidLines(eight + "xy\t " + "end"),
            (Lines{"msgid \"\"", "\"" + eight + "xy\\t \"", "\"end\""}));
  // One letter more than the case above: 72 + 6 columns and two quotes make 80, so the piece moves
  // down. It moves as a whole, as a tab is no place to break.
  EXPECT_EQ(msgidLines(eight + "xyz\t " + "end"),
            (Lines{"msgid \"\"", "\"" + eight + "\"", "\"xyz\\t end\""}));
  // Wide characters count two columns: 38 of them and a space fill a line.
  std::string wide;
  for (int i = 0; i < 38; ++i) wide += "\xE6\x97\xA5";  // 日
  EXPECT_EQ(msgidLines(wide + " " + "end"), (Lines{"msgid \"\"", "\"" + wide + " \"", "\"end\""}));
  // A piece without a space runs on to its first space.
  const std::string long_word(100, 'w');
  // The long word is not cut: its line takes 100 letters, the space and two quotes, 103 columns.
  // "a " does not share that line, and "b c" starts a new one.
  EXPECT_EQ(msgidLines("a " + long_word + " b c"),
            (Lines{"msgid \"\"", "\"a \"", "\"" + long_word + " \"", "\"b c\""}));
  // Nothing here can be broken, yet the text still moves off the keyword's line.
  EXPECT_EQ(msgidLines(long_word), (Lines{"msgid \"\"", "\"" + long_word + "\""}));
  // Obsolete lines keep their "#~ " within the width.
  EXPECT_EQ(msgidLines(eight + "w " + "end", "", true),
            (Lines{"#~ msgid \"\"", "#~ \"" + eight + "w \"", "#~ \"end\""}));
  // Without the "#~ " the same text fits: 72 columns, five for "w end" and two quotes make 79. In
  // the obsolete entry above, the mark takes three of them and pushes "end" down.
  EXPECT_EQ(msgidLines(eight + "w " + "end"), (Lines{"msgid \"\"", "\"" + eight + "w end\""}));
  // no-wrap: split after line ends only.
  EXPECT_EQ(msgidLines(eight + eight, "no-wrap"), Lines{"msgid \"" + eight + eight + "\""});
  // Each half is followed by a place where it could break, but the line end is the one that is
  // used.
  EXPECT_EQ(msgidLines(eight + "\n" + eight, "no-wrap"),
            (Lines{"msgid \"\"", "\"" + eight + "\\n\"", "\"" + eight + "\""}));
}

// Texts of every shape written and read back: the same entries, the same bytes again, and no
// line past 79 columns but where a piece has no space to break at.
TEST(PoWriterTest, ReadBackGivesTheSameEntries) {
  const std::vector<std::string> texts = {
      "",
      " ",
      "\n",
      "\n\n\n",
      "  leading and trailing spaces  ",
      std::string(200, ' '),
      "tabs\tand\vother\x01\x02\x1F\x7F control bytes and \\ backslashes \"quoted\" " +
          std::string(90, 'z') + " 0123",
      "Une ligne assez longue pour être coupée en plusieurs morceaux, avec des accents "
      "partout : é è à ù ç, et un retour à la ligne\r\nWindows au milieu.",
      "</n>tags<0x8F> <0x3C> and? trigraphs?\?= 'quotes'",
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE3\x81\xAE \xE3\x83\x86\xE3\x82\xAD",
  };
  PoFile file;
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (bool obsolete : {false, true}) {
      PoEntry entry;
      // The context keeps the entry with the empty text from being the header, which the writer
      // would move to the front. The active and the obsolete entry of one text share it, which the
      // reader allows.
      entry.context = "0001.spc:" + std::to_string(i);
      entry.id = texts[i];
      // The next text, with the first one after the last, and below the list from its end: each
      // text is so written as msgid, previous msgid and msgstr, behind prefixes of different
      // widths.
      entry.previousId = texts[(i + 1) % texts.size()];
      entry.translations = {texts[texts.size() - 1 - i]};
      entry.obsolete = obsolete;
      if (i % 3 == 0) entry.flags = {"no-wrap"};
      file.entries.push_back(entry);
    }
  const std::string written = po::writePo(file);
  const PoFile read = readOrFail(written);
  EXPECT_EQ(described(read), described(file));
  EXPECT_EQ(po::writePo(read), written);

  // Lines of "no-wrap" entries may be of any length, so the check of the width needs the flags
  // gone.
  for (PoEntry& entry : file.entries) entry.flags.clear();
  const std::string unflagged = po::writePo(file);
  std::string_view rest = unflagged;
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;
       rest.remove_prefix(end + 1)) {
    const std::string_view line = rest.substr(0, end);
    std::size_t columns = 0;
    // Counts the bytes that do not continue a UTF-8 character, hence characters. A wide one counts
    // as one here, not two, which is enough because the one text with wide characters is far
    // shorter than a line.
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
    if (columns <= 79) continue;
    const std::string_view piece = line.substr(line.find('"'));
    // In a line past the width, the first space has to be the last character before the closing
    // quote, at size - 2. The long run of z has a space after it for this: a text that ended in
    // such a word would have no space, and the check would fail.
    EXPECT_EQ(piece.find(' '), piece.size() - 2) << "a line that could break earlier: " << line;
  }
}

// The path of `program` in a folder of PATH; empty when there is none (or on Windows, where
// the gettext tools are not looked for).
std::string programOnPath(const char* program) {
#ifdef _WIN32
  (void)program;
  return {};
#else
  const char* path = std::getenv("PATH");
  // PATH may be unset, and a view must not be made from a null pointer.
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t end = folders.find(':');
    const std::filesystem::path candidate =
        std::filesystem::path(std::string(folders.substr(0, end))) / program;
    // With an error code, a folder that cannot be looked into counts as one without the program
    // instead of throwing.
    std::error_code error;
    // An empty part of PATH leaves the bare program name, which has no parent path. It is passed
    // over, so the current folder is not searched.
    if (!candidate.parent_path().empty() && std::filesystem::is_regular_file(candidate, error))
      return candidate.string();
    // Needed to end the loop: npos + 1 is 0, so after the last folder the call below would remove
    // nothing and the same folder would be tried for ever.
    if (end == std::string_view::npos) break;
    folders.remove_prefix(end + 1);
  }
  return {};
#endif
}

// A whole translation file as the export writes it, fit for msgfmt's checks.
PoFile fileForTools() {
  // Starts from the complete header, whose nplurals=2 agrees with the two plural translations made
  // below.
  PoFile file = readOrFail(kHeader);
  // Long enough to wrap, with escapes, accents and wide characters. It ends in a space, so what
  // follows it can go onto a new line.
  const std::string sentence =
      "A sentence long enough to be wrapped over several lines by the writer, \"quoted\", with "
      "a tab\there and a backslash \\ there, and é, ü, 日本語. ";
  for (int i = 1; i <= 4; ++i) {
    PoEntry entry;
    entry.extractedComments = {"Speaker: " + std::to_string(i)};
    entry.references = {"000" + std::to_string(i) + ".spc:" + std::to_string(i)};
    entry.context = "000" + std::to_string(i) + ".spc:000" + std::to_string(i);
    // Entries 1 and 3 have a line end in the middle of the text, 2 and 4 have none, and the
    // translation follows the same pattern.
    entry.id = sentence + std::to_string(i) + (i % 2 ? "\n" : "") + sentence;
    entry.translations = {"Traduit " + std::to_string(i) + (i % 2 ? "\n" : "") + sentence};
    if (i == 2) {
      entry.flags = {"fuzzy"};
      entry.previousId = "Before " + sentence;
      entry.translatorComments = {"check the name", "with Anne"};
    }
    if (i == 3) entry.flags = {"no-wrap"};
    file.entries.push_back(entry);
  }
  PoEntry plural;
  plural.id = "%d file";
  plural.idPlural = "%d files";
  plural.translations = {"%d fichier", "%d fichiers"};
  // Makes --check-format compare the %d of the msgids with those of the translations.
  plural.flags = {"c-format"};
  file.entries.push_back(plural);
  PoEntry obsolete;
  obsolete.obsolete = true;
  obsolete.context = "0009.spc:0001";
  obsolete.id = "Gone " + sentence;
  obsolete.translations = {"Parti " + sentence};
  file.entries.push_back(obsolete);
  return file;
}

TEST(PoToolsTest, MsgfmtAcceptsWhatTheWriterWrites) {
  const std::string msgfmt = programOnPath("msgfmt");
  if (msgfmt.empty()) GTEST_SKIP() << "msgfmt is not on PATH";
  testutil::TempFolder folder;
  ASSERT_TRUE(testutil::writeFile("fr.po", po::writePo(fileForTools())));
  // /dev/null is no hindrance on Windows, where programOnPath finds nothing and the test is
  // skipped before it comes here.
  const testutil::ProcessResult result = testutil::runProcess(
      msgfmt, "",
      {"--check-format", "--check-header", "--check-domain", "-o", "/dev/null", "fr.po"});
  EXPECT_EQ(result.status, 0) << result.err;
  // A warning leaves the status at 0, so the error output has to be empty too.
  EXPECT_EQ(result.err, "");
}

TEST(PoToolsTest, MsgcatOfAWrittenFileReadsBackTheSame) {
  const std::string msgcat = programOnPath("msgcat");
  if (msgcat.empty()) GTEST_SKIP() << "msgcat is not on PATH";
  testutil::TempFolder folder;
  const PoFile file = fileForTools();
  ASSERT_TRUE(testutil::writeFile("fr.po", po::writePo(file)));
  const testutil::ProcessResult result =
      testutil::runProcess(msgcat, "", {"-o", "again.po", "fr.po"});
  ASSERT_EQ(result.status, 0) << result.err;
  // msgcat reads the file and writes it anew with its own wrapping, so the entries are compared
  // and not the bytes.
  EXPECT_EQ(described(readOrFail(testutil::readText("again.po"))), described(file));
}

}  // namespace
