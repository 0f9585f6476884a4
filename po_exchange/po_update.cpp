#include "po_exchange/po_update.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "po_exchange/spc_po.h"

namespace po {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kFuzzy = "fuzzy";

bool translated(const PoEntry& entry) {
  return std::any_of(entry.translations.begin(), entry.translations.end(),
                     [](const std::string& text) { return !text.empty(); });
}

bool fuzzy(const PoEntry& entry) {
  return std::find(entry.flags.begin(), entry.flags.end(), kFuzzy) != entry.flags.end();
}

std::size_t mixHash(std::size_t seed, std::size_t value) {
  return seed ^ (value + std::size_t{0x9e3779b9} + (seed << 6) + (seed >> 2));
}

// An entry's context, where none and "" differ, with or without its msgid.
struct Key {
  bool hasContext = false;
  std::string_view context;
  std::string_view id;

  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    std::hash<std::string_view> hash;
    return mixHash(mixHash(hash(key.context), key.hasContext), hash(key.id));
  }
};

Key placeKey(const PoEntry& entry) {
  return {entry.context.has_value(), entry.context ? std::string_view(*entry.context) : "",
          entry.id};
}
Key idKey(const PoEntry& entry) { return {false, "", entry.id}; }
Key contextKey(const PoEntry& entry) {
  return {entry.context.has_value(), entry.context ? std::string_view(*entry.context) : "", ""};
}

// What the old entries of one group bring to the entry they go to.
struct Carried {
  const PoEntry* first = nullptr;  // the first of them
  std::size_t places = 0;          // how many there are
  // True when all have the same msgid and translation. Else `translations` holds each
  // distinct translation under a line of its own, as gettext merges translations that
  // differ, and the result is fuzzy.
  bool agree = true;
  std::vector<std::string> translations;
  std::vector<std::string> translatorComments;  // of all of them, each once
  std::vector<std::string> flags;               // of all of them, each once
  // The first with previous strings, when all are fuzzy.
  const PoEntry* previousFrom = nullptr;
};

// Appends the strings of `from` that `to` lacks.
void appendMissing(std::vector<std::string>& to, const std::vector<std::string>& from) {
  for (const std::string& text : from)
    if (std::find(to.begin(), to.end(), text) == to.end()) to.push_back(text);
}

// The translations of `distinct` (each a msgstr list) merged: for each msgstr, every
// translation under "#-#-#-#-#  translation 1 of 2  #-#-#-#-#".
std::vector<std::string> mergedTranslations(
    const std::vector<const std::vector<std::string>*>& distinct) {
  std::size_t forms = 0;
  for (const std::vector<std::string>* translations : distinct)
    forms = std::max(forms, translations->size());
  std::vector<std::string> merged(forms);
  for (std::size_t form = 0; form < forms; ++form) {
    for (std::size_t k = 0; k < distinct.size(); ++k) {
      std::string& text = merged[form];
      if (!text.empty() && text.back() != '\n') text += '\n';
      text += "#-#-#-#-#  translation " + std::to_string(k + 1) + " of " +
              std::to_string(distinct.size()) + "  #-#-#-#-#\n";
      if (form < distinct[k]->size()) text += (*distinct[k])[form];
    }
  }
  return merged;
}

// The old translated entries that share a key, in their order (a list through `next`).
struct Group {
  std::size_t first = kNone;
  std::size_t last = kNone;
  std::size_t carried = kNone;  // into Groups::carried_, once asked for
};

// The old entries grouped by one key, what each group brings worked out once.
class Groups {
 public:
  Groups(const std::vector<const PoEntry*>& old, Key (*keyOf)(const PoEntry&))
      : old_(old), keyOf_(keyOf), next_(old.size(), kNone) {
    byKey_.reserve(old.size());
  }

  void add(std::size_t index) {
    auto [slot, isNew] = byKey_.try_emplace(keyOf_(*old_[index]), groups_.size());
    if (isNew) groups_.emplace_back();
    Group& group = groups_[slot->second];
    if (group.first == kNone) {
      group.first = index;
    } else {
      next_[group.last] = index;
    }
    group.last = index;
  }

  // The group of `key`, or nullptr when no old entry has it.
  Group* find(const Key& key) {
    auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &groups_[found->second];
  }

  const Carried& carried(Group& group) {
    if (group.carried == kNone) {
      group.carried = carried_.size();
      carried_.push_back(gather(group));
    }
    return carried_[group.carried];
  }

  // Calls `visit` with the index of each entry of the group.
  template <class Visit>
  void forEach(const Group& group, Visit visit) const {
    for (std::size_t index = group.first; index != kNone; index = next_[index]) visit(index);
  }

 private:
  Carried gather(const Group& group) const {
    Carried carried;
    carried.first = old_[group.first];
    std::vector<const std::vector<std::string>*> distinct;
    bool allFuzzy = true;
    forEach(group, [&](std::size_t index) {
      const PoEntry& entry = *old_[index];
      ++carried.places;
      allFuzzy = allFuzzy && fuzzy(entry);
      carried.agree = carried.agree && entry.id == carried.first->id;
      if (std::none_of(distinct.begin(), distinct.end(),
                       [&](const auto* seen) { return *seen == entry.translations; })) {
        distinct.push_back(&entry.translations);
      }
      appendMissing(carried.translatorComments, entry.translatorComments);
      appendMissing(carried.flags, entry.flags);
      if (carried.previousFrom == nullptr && fuzzy(entry) &&
          (entry.previousId || entry.previousContext)) {
        carried.previousFrom = &entry;
      }
    });
    // Previous strings only name what the translation was made for when no entry took it
    // for its msgid.
    if (!allFuzzy) carried.previousFrom = nullptr;
    carried.agree = carried.agree && distinct.size() == 1;
    carried.translations = carried.agree ? *distinct[0] : mergedTranslations(distinct);
    return carried;
  }

  const std::vector<const PoEntry*>& old_;
  Key (*keyOf_)(const PoEntry&);
  std::vector<std::size_t> next_;
  std::unordered_map<Key, std::size_t, KeyHash> byKey_;
  std::vector<Group> groups_;
  std::deque<Carried> carried_;  // grows without moving what it holds
};

// "0003.spc:0012", or words for an entry without a context.
std::string placeName(const PoEntry& entry) {
  return entry.context ? *entry.context : std::string("an entry without a context");
}

// The extracted comment of a translation that comes from entries of the same msgid elsewhere.
std::string movedComment(const Carried& carried) {
  std::string comment = "translation carried from " + placeName(*carried.first);
  if (carried.places == 2) comment += " and 1 other place";
  if (carried.places > 2) comment += " and " + std::to_string(carried.places - 1) + " other places";
  return comment;
}

void addFlag(PoEntry& entry, std::string_view flag) {
  if (std::find(entry.flags.begin(), entry.flags.end(), flag) == entry.flags.end())
    entry.flags.emplace_back(flag);
}

// Gives `entry` the old translation with its translator comments and flags; the entry's
// extracted comments and references stay its own. Translations that differ make it fuzzy. A
// fuzzy result keeps the previous strings the old entry had, as they still name the source
// its translation was made for.
void carryOnto(PoEntry& entry, const Carried& carried) {
  entry.translations = carried.translations;
  appendMissing(entry.translatorComments, carried.translatorComments);
  appendMissing(entry.flags, carried.flags);
  if (!carried.agree) addFlag(entry, kFuzzy);
  if (fuzzy(entry) && carried.previousFrom != nullptr) {
    entry.previousContext = carried.previousFrom->previousContext;
    entry.previousId = carried.previousFrom->previousId;
  }
}

// The SPC file's name of a record context, or "" when the context is not one.
std::string spcNameOf(const std::optional<std::string>& context) {
  std::string spcName;
  std::uint32_t lineNumber = 0;
  if (!context || !splitRecordContext(*context, spcName, lineNumber)) return "";
  return spcName;
}

// Appends the old translated entries of each place that found none in the new files, as one
// obsolete entry, to the file of its SPC file or to `orphans`. Returns how many.
std::size_t keepUnplaced(const std::vector<const PoEntry*>& old,
                         const std::vector<std::size_t>& translatedOld,
                         const std::vector<bool>& placed, Groups& byPlace,
                         std::vector<PoFile>& fresh, std::vector<PoEntry>& orphans) {
  std::unordered_map<std::string, std::size_t> fileOfSpc;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    for (const PoEntry& entry : fresh[i].entries) {
      std::string spcName = spcNameOf(entry.context);
      if (!spcName.empty()) fileOfSpc.try_emplace(std::move(spcName), i);
    }
  }
  std::size_t kept = 0;
  std::unordered_set<const Group*> done;
  for (std::size_t index : translatedOld) {
    if (placed[index]) continue;
    const PoEntry& first = *old[index];
    Group* group = byPlace.find(placeKey(first));
    if (!done.insert(group).second) continue;
    PoEntry entry;
    entry.obsolete = true;
    entry.context = first.context;
    entry.id = first.id;
    entry.idPlural = first.idPlural;
    carryOnto(entry, byPlace.carried(*group));
    auto found = fileOfSpc.find(spcNameOf(first.context));
    (found == fileOfSpc.end() ? orphans : fresh[found->second].entries).push_back(std::move(entry));
    ++kept;
  }
  return kept;
}

}  // namespace

UpdateCounts updateEntries(const std::vector<const PoEntry*>& old, std::vector<PoFile>& fresh,
                           std::vector<PoEntry>& orphans) {
  Groups byPlace(old, placeKey);
  Groups byId(old, idKey);
  Groups byContext(old, contextKey);
  std::vector<std::size_t> translatedOld;
  for (std::size_t index = 0; index < old.size(); ++index) {
    const PoEntry& entry = *old[index];
    if (entry.isHeader() || entry.obsolete || !translated(entry)) continue;
    translatedOld.push_back(index);
    byPlace.add(index);
    byId.add(index);
    byContext.add(index);
  }

  UpdateCounts counts;
  std::vector<bool> placed(old.size(), false);
  auto place = [&](Groups& groups, const Group& group) {
    groups.forEach(group, [&](std::size_t index) { placed[index] = true; });
  };
  for (PoFile& file : fresh) {
    for (PoEntry& entry : file.entries) {
      if (entry.isHeader() || entry.obsolete) continue;
      if (Group* same = byPlace.find(placeKey(entry))) {
        const Carried& carried = byPlace.carried(*same);
        carryOnto(entry, carried);
        place(byPlace, *same);
        ++(carried.agree ? counts.kept : counts.fuzzy);
        continue;
      }
      Group* sameId = byId.find(idKey(entry));
      if (sameId != nullptr && byId.carried(*sameId).agree) {
        const Carried& carried = byId.carried(*sameId);
        carryOnto(entry, carried);
        entry.extractedComments.push_back(movedComment(carried));
        place(byId, *sameId);
        ++counts.moved;
        continue;
      }
      Group* sameContext = byContext.find(contextKey(entry));
      if (sameContext != nullptr && byContext.carried(*sameContext).agree) {
        const Carried& carried = byContext.carried(*sameContext);
        addFlag(entry, kFuzzy);
        carryOnto(entry, carried);
        if (carried.previousFrom == nullptr) entry.previousId = carried.first->id;
        place(byContext, *sameContext);
        ++counts.fuzzy;
        continue;
      }
      ++counts.added;
    }
  }
  counts.obsolete = keepUnplaced(old, translatedOld, placed, byPlace, fresh, orphans);
  return counts;
}

}  // namespace po
