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

EntryCounts countEntries(const PoFile& file) {
  EntryCounts counts;
  for (const PoEntry& entry : file.entries) {
    if (entry.obsolete || entry.isHeader()) continue;
    ++counts.entries;
    counts.words += countWords(entry.id);
    if (entry.translation().empty())
      ++counts.untranslated;
    else if (entry.fuzzy())
      ++counts.fuzzy;
    else
      ++counts.translated;
  }
  return counts;
}

}  // namespace po
