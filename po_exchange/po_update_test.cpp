// The carrying of earlier translations onto a new export: each rule on small sets of
// entries, and over random sets the promise that no old translation is lost or guessed.
#include "po_exchange/po_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using po::PoEntry;
using po::PoFile;

// An entry written as the tests show one: "<context> <msgid>=<msgstr>", then any of ",flag",
// "|previous msgid", "#translator comment", "#:reference" and "#.extracted comment", apart by
// spaces; "-" for no context, "~" before the context for an obsolete entry. Plural forms are
// apart by "/".
PoEntry parse(const std::string& text) {
  // Reads the context and "msgid=msgstr" first, then the marked words in whatever order they come.
  // Words end at white space, so no part of an entry may hold a space here; expected results may,
  // since they are compared as text and not parsed.
  PoEntry entry;
  std::istringstream in(text);
  std::string context;
  std::string message;
  in >> context >> message;
  if (context[0] == '~') {
    entry.obsolete = true;
    context.erase(0, 1);
  }
  // "-" leaves the context unset, which differs from an empty one. With an empty msgid, as in "-
  // =Content-Type:", this makes a header entry.
  if (context != "-") entry.context = context;
  // The first '=' ends the msgid: "Hello!=" gives the msgid "Hello!" and an empty translation.
  // Every text needs one: without it npos + 1 wraps to 0 and the whole word would be taken as the
  // translation too.
  std::size_t equals = message.find('=');
  entry.id = message.substr(0, equals);
  std::istringstream forms(message.substr(equals + 1));
  for (std::string form; std::getline(forms, form, '/');) entry.translations.push_back(form);
  // getline yields no form from an empty text, so an untranslated entry gets one empty string.
  // translations[0] therefore exists in every parsed entry.
  if (entry.translations.empty()) entry.translations.emplace_back();
  for (std::string word; in >> word;) {
    if (word.starts_with(",")) entry.flags.push_back(word.substr(1));
    if (word.starts_with("|")) entry.previousId = word.substr(1);
    // The two-character marks are tested before the bare "#", which they also begin with; the
    // other way round, references and extracted comments would end up among the translator
    // comments.
    if (word.starts_with("#:")) {
      entry.references.push_back(word.substr(2));
    } else if (word.starts_with("#.")) {
      entry.extractedComments.push_back(word.substr(2));
    } else if (word.starts_with("#")) {
      entry.translatorComments.push_back(word.substr(1));
    }
  }
  return entry;
}

// The form parse reads; extracted comments last, as they may hold spaces.
std::string show(const PoEntry& entry) {
  // Writes the parts in one fixed order, whatever order parse met them in, so an expected text
  // must list flags, previous strings, translator comments, references and extracted comments in
  // that order. Within each kind the entry's own order shows, so the tests check that as well:
  // fresh flags before the old ones.
  std::string text = entry.obsolete ? "~" : "";
  text += (entry.context ? *entry.context : "-") + " " + entry.id + "=";
  for (std::size_t i = 0; i < entry.translations.size(); ++i)
    text += (i > 0 ? "/" : "") + entry.translations[i];
  for (const std::string& flag : entry.flags) text += " ," + flag;
  // parse has no form for a previous context: it would read this as a previous msgid. It is shown
  // so that a result with one set differs from an expected text without it.
  if (entry.previousContext) text += " |ctx:" + *entry.previousContext;
  if (entry.previousId) text += " |" + *entry.previousId;
  for (const std::string& comment : entry.translatorComments) text += " #" + comment;
  for (const std::string& reference : entry.references) text += " #:" + reference;
  for (const std::string& comment : entry.extractedComments) text += " #." + comment;
  return text;
}

// All five counters in one text, so that a failed comparison shows the whole tally and not just
// the first counter that differs.
std::string show(const po::UpdateCounts& counts) {
  return "kept " + std::to_string(counts.kept) + ", moved " + std::to_string(counts.moved) +
         ", fuzzy " + std::to_string(counts.fuzzy) + ", obsolete " +
         std::to_string(counts.obsolete) + ", added " + std::to_string(counts.added);
}

// What one run leaves behind: the new files as changed in place, the entries that fit none of
// them, and the tally.
struct Update {
  std::vector<PoFile> fresh;
  std::vector<PoEntry> orphans;
  po::UpdateCounts counts;
};

// Takes `fresh` by value because updateEntries changes the files in place; the caller's copy stays
// as it was.
Update update(const std::vector<PoEntry>& old, std::vector<PoFile> fresh) {
  std::vector<const PoEntry*> oldPointers;
  // The pointers lead into the caller's vector, which must stay unchanged until updateEntries
  // returns.
  for (const PoEntry& entry : old) oldPointers.push_back(&entry);
  Update result;
  result.fresh = std::move(fresh);
  result.counts = po::updateEntries(oldPointers, result.fresh, result.orphans);
  return result;
}

std::vector<PoEntry> parseAll(const std::vector<std::string>& texts) {
  std::vector<PoEntry> entries;
  for (const std::string& text : texts) entries.push_back(parse(text));
  return entries;
}

std::vector<std::string> showAll(const std::vector<PoEntry>& entries) {
  std::vector<std::string> shown;
  for (const PoEntry& entry : entries) shown.push_back(show(entry));
  return shown;
}

// Runs each case through parse, update and show, and compares texts, so a failure prints entries
// in the notation of the table.
TEST(UpdateEntriesTest, Rules) {
  struct Case {
    const char* what;
    std::vector<std::string> old;
    // One inner list for each new file; its position is the file's index in the result.
    std::vector<std::vector<std::string>> fresh;
    std::vector<std::vector<std::string>> expected;  // the fresh files afterwards
    std::vector<std::string> orphans;
    const char* counts;
  };
  // In the case with three places of "Hi=Salut", 0001.spc:0001 is kept and also serves as a source
  // for 0001.spc:0002: the note names that first place and counts the 2 others, and the one fuzzy
  // source makes the result fuzzy. In the case translated apart, three old entries hold two
  // distinct translations, hence "of 2", and "#a" appears once though two entries carry it. The
  // header case has three fresh entries but "added 2", as a header is not counted.
  const Case cases[] = {
      {"kept: the old translator comments and flags, the fresh notes",
       {"0001.spc:0001 Hello=Bonjour ,fuzzy ,no-wrap |Helo #checked #.old #:old.txt:3"},
       {{"0001.spc:0001 Hello= ,c-format #.new #:new.txt:3"}},
       {{"0001.spc:0001 Hello=Bonjour ,c-format ,fuzzy ,no-wrap |Helo #checked #:new.txt:3 "
         "#.new"}},
       {},
       "kept 1, moved 0, fuzzy 0, obsolete 0, added 0"},
      {"moved: the same msgid in another place",
       {"0003.spc:0012 Hello=Bonjour #mine"},
       {{"0001.spc:0001 Hello= #.new"}},
       {{"0001.spc:0001 Hello=Bonjour #mine #.new #.translation carried from 0003.spc:0012"}},
       {},
       "kept 0, moved 1, fuzzy 0, obsolete 0, added 0"},
      {"moved from places that agree, fuzzy when one was; one place kept as well",
       {"0001.spc:0001 Hi=Salut #a", "0002.spc:0001 Hi=Salut ,fuzzy #b", "0003.spc:0001 Hi=Salut"},
       {{"0001.spc:0001 Hi=", "0001.spc:0002 Hi="}},
       {{"0001.spc:0001 Hi=Salut #a",
         "0001.spc:0002 Hi=Salut ,fuzzy #a #b #.translation carried from 0001.spc:0001 and 2 "
         "other places"}},
       {},
       "kept 1, moved 1, fuzzy 0, obsolete 0, added 0"},
      {"changed source: a fuzzy suggestion with the old msgid",
       {"0001.spc:0001 Hello=Bonjour #mine"},
       {{"0001.spc:0001 Hello!= #.new"}},
       {{"0001.spc:0001 Hello!=Bonjour ,fuzzy |Hello #mine #.new"}},
       {},
       "kept 0, moved 0, fuzzy 1, obsolete 0, added 0"},
      {"an old fuzzy entry keeps the msgid its translation was made for",
       {"0001.spc:0001 Hello=Bonjour ,fuzzy |Helo"},
       {{"0001.spc:0001 Hello!="}},
       {{"0001.spc:0001 Hello!=Bonjour ,fuzzy |Helo"}},
       {},
       "kept 0, moved 0, fuzzy 1, obsolete 0, added 0"},
      {"an old translation confirmed in one earlier file is a suggestion for its msgid",
       {"0001.spc:0001 Hi=Salut", "0001.spc:0001 Hi=Salut ,fuzzy |Hey"},
       {{"0001.spc:0001 Hello="}},
       {{"0001.spc:0001 Hello=Salut ,fuzzy |Hi"}},
       {},
       "kept 0, moved 0, fuzzy 1, obsolete 0, added 0"},
      {"gone: obsolete in the file of its SPC file, without the notes of its export",
       {"0002.spc:0001 Gone=Parti ,fuzzy |Gon #mine #.note #:old.txt:1"},
       {{"0001.spc:0001 A="}, {"0002.spc:0002 B="}},
       {{"0001.spc:0001 A="}, {"0002.spc:0002 B=", "~0002.spc:0001 Gone=Parti ,fuzzy |Gon #mine"}},
       {},
       "kept 0, moved 0, fuzzy 0, obsolete 1, added 2"},
      {"gone with no new file of its SPC file, or with no record context: orphans",
       {"0009.spc:0001 Gone=Parti", "- Free=Libre", "menu Quit=Quitter"},
       {{"0001.spc:0001 A="}},
       {{"0001.spc:0001 A="}},
       {"~0009.spc:0001 Gone=Parti", "~- Free=Libre", "~menu Quit=Quitter"},
       "kept 0, moved 0, fuzzy 0, obsolete 3, added 1"},
      {"an ambiguous move carries nothing; the old translations stay obsolete",
       {"0001.spc:0001 Hi=Salut", "0002.spc:0001 Hi=Coucou"},
       {{"0001.spc:0005 Hi="}},
       {{"0001.spc:0005 Hi=", "~0001.spc:0001 Hi=Salut"}},
       {"~0002.spc:0001 Hi=Coucou"},
       "kept 0, moved 0, fuzzy 0, obsolete 2, added 1"},
      {"an ambiguous move beside a kept place",
       {"0001.spc:0001 Hi=Salut", "0002.spc:0001 Hi=Coucou"},
       {{"0001.spc:0001 Hi=", "0001.spc:0002 Hi="}},
       {{"0001.spc:0001 Hi=Salut", "0001.spc:0002 Hi="}},
       {"~0002.spc:0001 Hi=Coucou"},
       "kept 1, moved 0, fuzzy 0, obsolete 1, added 1"},
      {"a msgid translated two ways moves nowhere; a changed place still gets its suggestion",
       {"0001.spc:0001 Hi=Salut", "0001.spc:0002 Hi=Coucou"},
       {{"0001.spc:0001 Hello=", "0001.spc:0002 Hi=", "0001.spc:0003 Hi="}},
       {{"0001.spc:0001 Hello=Salut ,fuzzy |Hi", "0001.spc:0002 Hi=Coucou", "0001.spc:0003 Hi="}},
       {},
       "kept 1, moved 0, fuzzy 1, obsolete 0, added 1"},
      {"one place translated apart in two earlier files: both, merged as gettext does, fuzzy",
       {"0001.spc:0001 Hi=Salut #a", "0001.spc:0001 Hi=Coucou #b", "0001.spc:0001 Hi=Salut #a",
        "0002.spc:0001 Bye=Salut", "0002.spc:0001 Bye=Ciao"},
       {{"0001.spc:0001 Hi=", "0001.spc:0002 Bye="}},
       {{"0001.spc:0001 Hi=#-#-#-#-#  translation 1 of 2  #-#-#-#-#\nSalut\n#-#-#-#-#  "
         "translation 2 of 2  #-#-#-#-#\nCoucou ,fuzzy #a #b",
         "0001.spc:0002 Bye="}},
       {"~0002.spc:0001 Bye=#-#-#-#-#  translation 1 of 2  #-#-#-#-#\nSalut\n#-#-#-#-#  "
        "translation 2 of 2  #-#-#-#-#\nCiao ,fuzzy"},
       "kept 0, moved 0, fuzzy 1, obsolete 1, added 1"},
      {"the same place twice alike: one entry, the comments of both",
       {"0009.spc:0001 Hi=Salut #a", "0009.spc:0001 Hi=Salut #b ,no-wrap"},
       {{"0001.spc:0001 A="}},
       {{"0001.spc:0001 A="}},
       {"~0009.spc:0001 Hi=Salut ,no-wrap #a #b"},
       "kept 0, moved 0, fuzzy 0, obsolete 1, added 1"},
      {"untranslated, obsolete and header entries among the old are passed over",
       {"0001.spc:0001 Hi=", "~0001.spc:0002 Bye=Salut", "- =Content-Type:", "0001.spc:0009 Hi="},
       {{"- =Content-Type:", "0001.spc:0001 Hi=", "0001.spc:0002 Bye="}},
       {{"- =Content-Type:", "0001.spc:0001 Hi=", "0001.spc:0002 Bye="}},
       {},
       "kept 0, moved 0, fuzzy 0, obsolete 0, added 2"},
      {"plural forms travel whole",
       {"0001.spc:0001 Hi=Salut/Saluts"},
       {{"0001.spc:0001 Hi="}},
       {{"0001.spc:0001 Hi=Salut/Saluts"}},
       {},
       "kept 1, moved 0, fuzzy 0, obsolete 0, added 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PoFile> fresh;
    for (const std::vector<std::string>& file : c.fresh) fresh.push_back({parseAll(file)});
    Update result = update(parseAll(c.old), fresh);
    // ASSERT and not EXPECT, because the loop below indexes both lists by the expected size. A
    // failure here ends the whole test, later cases included.
    ASSERT_EQ(result.fresh.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(showAll(result.fresh[i].entries), c.expected[i]) << "file " << i;
    // The order of the orphans counts too, as it does for the entries of each file.
    EXPECT_EQ(showAll(result.orphans), c.orphans);
    EXPECT_EQ(show(result.counts), c.counts);
  }
}

// Over random small sets (fixed seed): every old translation lands somewhere, with its
// comments, and fuzzy if it was; no entry of a new file takes a translation on a guess; no
// file holds a context and msgid twice (gettext refuses such a file); the counts add up.
TEST(UpdateEntriesTest, NoTranslationIsLostOrGuessed) {
  std::mt19937 random(20240521);
  // A number from 0 to n - 1; n must be above 0. The remainder is used on the raw generator
  // output, as the results of the standard distributions differ between libraries.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // So few msgids and places (three msgids, nine contexts) make shared sources, moves and
  // conflicts common even among six entries.
  const char* ids[] = {"a", "b", "c"};
  // The empty text stands for an untranslated entry. "x" and "y" occur neither in each other nor
  // in the "translation 1 of 2" lines of a merged translation, which the substring search in
  // `holds` relies on.
  const char* texts[] = {"", "x", "y"};
  // Both numbers have one digit from 1 to 3, so the SPC file name is always the first 8 characters
  // and its digit is at index 3; the checks below cut contexts at these positions.
  auto context = [&] {
    return "000" + std::to_string(1 + pick(3)) + ".spc:000" + std::to_string(1 + pick(3));
  };
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // From none to six old entries; the same context and msgid may come up more than once, as from
    // several earlier files.
    std::vector<PoEntry> old(pick(7));
    for (std::size_t i = 0; i < old.size(); ++i) {
      old[i].context = context();
      old[i].id = ids[pick(3)];
      old[i].translations = {texts[pick(3)]};
      if (pick(4) == 0) old[i].flags = {"fuzzy"};
      // Drawn apart from the fuzzy flag, so there are also entries with a previous msgid that are
      // not fuzzy.
      if (pick(4) == 0) old[i].previousId = ids[pick(3)];
      // The number makes each note unique, so an old entry can be traced in the result even when
      // another has the same source and translation.
      old[i].translatorComments = {"note " + std::to_string(i)};
    }
    // One new file for each of the SPC files 0001 and 0002 that has entries; 0003 has none.
    std::vector<PoFile> fresh(2);
    std::vector<std::string> used;
    for (int n = pick(7); n > 0; --n) {
      std::string place = context();
      // A context is used once over the new files, even with another msgid. Skipped draws are not
      // repeated, so a file may stay empty.
      if (place[3] == '3' || std::count(used.begin(), used.end(), place) > 0) continue;
      used.push_back(place);
      PoEntry entry;
      entry.context = place;
      entry.id = ids[pick(3)];
      entry.translations = {""};
      // '1' gives index 0 and '2' index 1; '3' would be past the end, but was skipped above.
      fresh[place[3] - '1'].entries.push_back(entry);
    }
    Update result = update(old, fresh);

    // Points into `result`, which is not changed for the rest of the round.
    std::vector<const PoEntry*> all;
    std::size_t obsolete = 0;
    std::size_t live = 0;
    for (const PoFile& file : result.fresh) {
      std::vector<std::string> places;
      for (const PoEntry& entry : file.entries) {
        all.push_back(&entry);
        (entry.obsolete ? obsolete : live) += 1;
        places.push_back(*entry.context + " " + entry.id);
        // An obsolete entry may only sit in a file that has a live entry of the same SPC file.
        if (entry.obsolete) {
          std::string spc = entry.context->substr(0, 8);
          EXPECT_TRUE(std::any_of(file.entries.begin(), file.entries.end(), [&](auto& e) {
            return !e.obsolete && e.context->starts_with(spc);
          })) << show(entry);
        }
      }
      // adjacent_find compares neighbours only, so equal places must first be sorted together.
      std::sort(places.begin(), places.end());
      EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    }
    for (const PoEntry& entry : result.orphans) {
      all.push_back(&entry);
      EXPECT_TRUE(entry.obsolete);
      // An orphan is right only when no new file has entries of its SPC file: 0003 has none by
      // construction, and 0001 or 0002 has none when its draws gave nothing.
      EXPECT_TRUE(
          entry.context->starts_with("0003.spc") ||
          std::none_of(result.fresh.begin(), result.fresh.end(),
                       [&](auto& file) {
                         return std::any_of(file.entries.begin(), file.entries.end(), [&](auto& e) {
                           return e.context->substr(0, 8) == entry.context->substr(0, 8);
                         });
                       }))
          << show(entry);
    }
    const po::UpdateCounts& counts = result.counts;
    EXPECT_EQ(counts.obsolete, obsolete + result.orphans.size());
    // Each live entry falls under exactly one of these four counters; the sets hold no header,
    // which would be live but uncounted.
    EXPECT_EQ(counts.kept + counts.moved + counts.fuzzy + counts.added, live);

    auto fuzzy = [](const PoEntry& e) {
      return std::count(e.flags.begin(), e.flags.end(), "fuzzy") > 0;
    };
    // A substring is enough, since a merged translation holds each of its parts between marker
    // lines.
    auto holds = [](const PoEntry& e, const std::string& text) {
      return e.translations[0].find(text) != std::string::npos;
    };
    for (const PoEntry& from : old) {
      if (from.translations[0].empty()) continue;
      // One single entry must meet all the conditions: source, translation, fuzziness and note
      // found on different entries do not count.
      bool landed = std::any_of(all.begin(), all.end(), [&](const PoEntry* to) {
        // The source shows as the msgid when kept, moved or obsolete, as the previous msgid in a
        // fuzzy suggestion, or as the older previous msgid that a fuzzy entry brought along. The
        // test that from.previousId is set matters: two unset optionals compare equal, and any
        // entry without a previous msgid would pass.
        bool sameSource = to->id == from.id || (to->previousId == from.id) ||
                          (fuzzy(from) && from.previousId && to->previousId == from.previousId);
        return sameSource && holds(*to, from.translations[0]) && (!fuzzy(from) || fuzzy(*to)) &&
               std::count(to->translatorComments.begin(), to->translatorComments.end(),
                          from.translatorComments[0]) > 0;
      });
      EXPECT_TRUE(landed) << show(from);
    }
    for (const PoEntry* to : all) {
      // Fresh entries start with an empty translation, so any text on a live one was put there by
      // the update.
      if (to->obsolete || to->translations[0].empty()) continue;
      // Taken as it stands only from an old entry of the same msgid and translation.
      bool sure = std::any_of(old.begin(), old.end(), [&](const PoEntry& from) {
        // Compares the whole translation, so a merged one does not match its parts and has to be
        // fuzzy.
        return from.id == to->id && from.translations == to->translations;
      });
      EXPECT_TRUE(sure || fuzzy(*to)) << show(*to);
    }
  }
}

}  // namespace
