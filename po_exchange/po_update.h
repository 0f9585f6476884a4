// A new version of the game's files: the translations of the entries of earlier PO files
// carried onto a new export, as `msgmerge --previous` does, and never on a guess. An entry's
// context is "<SPC file name>:<line tag>" (spc_po.h).
#pragma once

#include <cstddef>
#include <vector>

#include "po_exchange/po_file.h"

namespace po {

struct UpdateCounts {
  std::size_t kept = 0;      // same context, same source: translation kept
  std::size_t moved = 0;     // same source under another context: kept, with a comment
  std::size_t fuzzy = 0;     // same context, changed source: old translation as a fuzzy one
  std::size_t obsolete = 0;  // gone from the new files: kept as an obsolete entry
  std::size_t added = 0;     // new entries without a translation
};

// Fills the entries of `fresh` (the new export, one PoFile for each new PO file, their
// translations empty) from `old` (the entries of every earlier PO file; headers, obsolete
// entries and entries without a translation among them are passed over), and appends each
// old translated entry that found no place to `fresh`[i] as an obsolete entry, where i is the
// file whose entries come from the same SPC file, or to `orphans` when no new file does (nor
// when its context is no record context). For each fresh entry:
//  - an old entry of the same context and msgid: its translation, flags and translator
//    comments are kept;
//  - else old entries of the same msgid elsewhere whose translations all agree: that
//    translation is kept, with a "#." comment naming where it came from (moved): "translation
//    carried from 0003.spc:0012" (" and 2 other places" when more agree);
//  - else an old entry of the same context with another msgid and a translation: the fresh
//    entry is marked fuzzy, with the old msgid as its "#| msgid" and the old translation;
//  - else it stays untranslated (added).
// No old translation is dropped: each one is kept, moved, made a fuzzy suggestion or kept
// obsolete.
//
// Where several old entries share a context and msgid (from several earlier files), they go
// together: with the translator comments and flags of all of them, each once. When their
// translations differ, the translation is each one under a line "#-#-#-#-#  translation 1
// of 2  #-#-#-#-#", as gettext merges translations, and the entry is fuzzy (counted fuzzy,
// or obsolete). Moves and fuzzy suggestions take only old entries that agree on msgid and
// translation: never one of two.
//
// A carried translation keeps the fresh entry's extracted comments, references and flags,
// and adds the old flags: an old fuzzy entry stays fuzzy wherever it goes. A fuzzy result
// whose old entries were all fuzzy keeps their "#|" previous strings, which name the source
// the translation was made for. An obsolete entry has the old context, msgid, translation,
// translator comments and flags (and previous strings when fuzzy), not the notes of the old
// export. No file gets two entries of one context and msgid (gettext refuses such a file).
// Linear in the entries (hash maps).
UpdateCounts updateEntries(const std::vector<const PoEntry*>& old, std::vector<PoFile>& fresh,
                           std::vector<PoEntry>& orphans);

}  // namespace po
