// How far the translation of PO files has come: their entries counted as translation
// tools count them.
#pragma once

#include <cstddef>

#include "po_exchange/po_file.h"

namespace po {

struct EntryCounts {
  std::size_t entries = 0;       // every entry but the header and obsolete ones
  std::size_t translated = 0;    // a translation, not fuzzy
  std::size_t fuzzy = 0;         // a translation marked fuzzy
  std::size_t untranslated = 0;  // no translation
  std::size_t words = 0;         // the words of their msgids (countWords)

  EntryCounts& operator+=(const EntryCounts& other);
  // Counts `entry` unless it is the header or obsolete.
  void count(const PoEntry& entry);
};

EntryCounts countEntries(const PoFile& file);

}  // namespace po
