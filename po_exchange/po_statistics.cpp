/*
 * Puts each counted entry in exactly one of three states, so translated, fuzzy and untranslated
 * add up to entries, also after totals are summed with +=.
 */
#include "po_exchange/po_statistics.h"

#include "po_exchange/translation_checks.h"

namespace po {

EntryCounts& EntryCounts::operator+=(const EntryCounts& other) {
  entries += other.entries;
  translated += other.translated;
  fuzzy += other.fuzzy;
  untranslated += other.untranslated;
  words += other.words;
  return *this;
}

void EntryCounts::count(const PoEntry& entry) {
  if (entry.obsolete || entry.isHeader()) return;
  ++entries;
  words += countWords(entry.id);
  // Emptiness is tested before the fuzzy mark, so a fuzzy entry whose translation is empty counts
  // as untranslated.
  if (entry.translation().empty())
    ++untranslated;
  else if (entry.fuzzy())
    ++fuzzy;
  else
    ++translated;
}

EntryCounts countEntries(const PoFile& file) {
  EntryCounts counts;
  for (const PoEntry& entry : file.entries) counts.count(entry);
  return counts;
}

}  // namespace po
