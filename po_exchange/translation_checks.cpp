#include "po_exchange/translation_checks.h"

#include <algorithm>
#include <cstring>

namespace po {
namespace {

// The game's line break: a space between words.
constexpr std::string_view kLineBreakTag = "</n>";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the tag that begins at text[at] (a '<'), or 0 when none does: a tag ends at
// the next '>' and holds no '<' or line end. A failed look stops at the next '<' or line end,
// so that walking a text costs each byte at most twice.
std::size_t tagLength(std::string_view text, std::size_t at) {
  for (std::size_t p = at + 1; p < text.size(); ++p) {
    char c = text[p];
    if (c == '>') return p - at + 1;
    if (c == '<' || c == '\n' || c == '\r') return 0;
  }
  return 0;
}

// The tags of a text, in order, jumping from bracket to bracket.
class TagWalk {
 public:
  explicit TagWalk(std::string_view text) : text_(text) {}

  // Sets `tag` to the next tag; false at the end.
  bool next(std::string_view& tag) {
    while (at_ < text_.size()) {
      const void* bracket = std::memchr(text_.data() + at_, '<', text_.size() - at_);
      if (bracket == nullptr) break;
      std::size_t open = static_cast<std::size_t>(static_cast<const char*>(bracket) - text_.data());
      std::size_t length = tagLength(text_, open);
      at_ = open + (length > 0 ? length : 1);
      if (length > 0) {
        tag = text_.substr(open, length);
        return true;
      }
    }
    at_ = text_.size();
    return false;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The numbers of a text (runs of ASCII digits outside its tags), in order.
class NumberWalk {
 public:
  explicit NumberWalk(std::string_view text) : text_(text) {}

  // Sets `number` to the next number; false at the end.
  bool next(std::string_view& number) {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (isDigit(c)) {
        std::size_t start = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        number = text_.substr(start, at_ - start);
        return true;
      }
      std::size_t length = c == '<' ? tagLength(text_, at_) : 0;
      at_ += length > 0 ? length : 1;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// True when both texts give the same items in the same order. Allocates nothing: this is
// the answer for nearly every entry.
template <class Walk>
bool sameSequence(std::string_view a, std::string_view b) {
  Walk walkA(a);
  Walk walkB(b);
  std::string_view itemA;
  std::string_view itemB;
  for (;;) {
    bool hasA = walkA.next(itemA);
    bool hasB = walkB.next(itemB);
    if (hasA != hasB) return false;
    if (!hasA) return true;
    if (itemA != itemB) return false;
  }
}

template <class Walk>
std::vector<std::string_view> itemsOf(std::string_view text) {
  std::vector<std::string_view> items;
  Walk walk(text);
  std::string_view item;
  while (walk.next(item)) items.push_back(item);
  return items;
}

// How often one item stands in the source and in the translation, and where first.
struct Tally {
  std::string_view item;
  std::size_t inSource = 0;
  std::size_t inTranslation = 0;
  std::size_t firstInSource = 0;       // an order among the source's items
  std::size_t firstInTranslation = 0;  // an order among the translation's items
};

// One tally for each distinct item of either side, by sorting: O(n log n) in the items.
std::vector<Tally> tallies(const std::vector<std::string_view>& source,
                           const std::vector<std::string_view>& translation) {
  struct Occurrence {
    std::string_view item;
    bool inTranslation;
    std::size_t order;
  };
  std::vector<Occurrence> all;
  all.reserve(source.size() + translation.size());
  for (std::size_t i = 0; i < source.size(); ++i) all.push_back({source[i], false, i});
  for (std::size_t i = 0; i < translation.size(); ++i) all.push_back({translation[i], true, i});
  std::sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) {
    if (a.item != b.item) return a.item < b.item;
    if (a.inTranslation != b.inTranslation) return !a.inTranslation;
    return a.order < b.order;
  });
  std::vector<Tally> result;
  for (std::size_t i = 0; i < all.size();) {
    Tally tally;
    tally.item = all[i].item;
    for (; i < all.size() && all[i].item == tally.item; ++i) {
      std::size_t& count = all[i].inTranslation ? tally.inTranslation : tally.inSource;
      std::size_t& first = all[i].inTranslation ? tally.firstInTranslation : tally.firstInSource;
      if (count++ == 0) first = all[i].order;
    }
    result.push_back(tally);
  }
  return result;
}

std::string countText(std::size_t count) { return count == 0 ? "none" : std::to_string(count); }

// " (the source has 2, the translation 1)", or nothing when one side has none and the other
// one: the reason says it all then.
std::string countsNote(const Tally& tally) {
  if (std::min(tally.inSource, tally.inTranslation) == 0 &&
      std::max(tally.inSource, tally.inTranslation) == 1) {
    return "";
  }
  return " (the source has " + countText(tally.inSource) + ", the translation " +
         countText(tally.inTranslation) + ")";
}

// The items of each side that the other lacks, each side in its own order.
void splitByLack(std::vector<Tally> all, std::vector<Tally>& missing, std::vector<Tally>& added) {
  for (const Tally& tally : all) {
    if (tally.inSource > tally.inTranslation) missing.push_back(tally);
    if (tally.inTranslation > tally.inSource) added.push_back(tally);
  }
  std::sort(missing.begin(), missing.end(),
            [](const Tally& a, const Tally& b) { return a.firstInSource < b.firstInSource; });
  std::sort(added.begin(), added.end(), [](const Tally& a, const Tally& b) {
    return a.firstInTranslation < b.firstInTranslation;
  });
}

// "</n> <b>" for the tags from `from` to `to`, with "..." for those left out at either end.
std::string tagList(const std::vector<std::string_view>& tags, std::size_t from, std::size_t to) {
  std::string list = from > 0 ? "..." : "";
  for (std::size_t i = from; i < to; ++i) {
    if (!list.empty()) list += ' ';
    list += tags[i];
  }
  if (to < tags.size()) list += " ...";
  return list;
}

// The order finding for two tag lists of the same tags, from their first difference to their
// last.
std::string orderReason(const std::vector<std::string_view>& source,
                        const std::vector<std::string_view>& translation) {
  std::size_t size = source.size();
  std::size_t head = 0;
  while (head < size && source[head] == translation[head]) ++head;
  std::size_t tail = 0;
  while (tail < size - head && source[size - 1 - tail] == translation[size - 1 - tail]) ++tail;
  return "the tags are in another order: source " + tagList(source, head, size - tail) +
         ", translation " + tagList(translation, head, size - tail);
}

void checkTags(std::string_view source, std::string_view translation,
               std::vector<TranslationFinding>& findings) {
  if (sameSequence<TagWalk>(source, translation)) return;
  std::vector<std::string_view> sourceTags = itemsOf<TagWalk>(source);
  std::vector<std::string_view> translationTags = itemsOf<TagWalk>(translation);
  std::vector<Tally> missing;
  std::vector<Tally> added;
  splitByLack(tallies(sourceTags, translationTags), missing, added);
  for (const Tally& tally : missing) {
    findings.push_back({true, "the tag " + std::string(tally.item) + " of the source is missing" +
                                  countsNote(tally)});
  }
  for (const Tally& tally : added)
    findings.push_back(
        {true, "the tag " + std::string(tally.item) + " is added" + countsNote(tally)});
  if (missing.empty() && added.empty())
    findings.push_back({true, orderReason(sourceTags, translationTags)});
}

// The spaces at one end of a text, by kind. A CR LF is one line end.
struct SpaceRun {
  std::size_t spaces = 0;
  std::size_t tabs = 0;
  std::size_t lineEnds = 0;

  bool operator==(const SpaceRun&) const = default;

  void add(char c, char after) {
    if (c == ' ') ++spaces;
    if (c == '\t') ++tabs;
    if (c == '\n' || (c == '\r' && after != '\n')) ++lineEnds;
  }
};

SpaceRun leadingRun(std::string_view text) {
  SpaceRun run;
  for (std::size_t p = 0; p < text.size() && isSpace(text[p]); ++p)
    run.add(text[p], p + 1 < text.size() ? text[p + 1] : '\0');
  return run;
}

// The spaces behind the last character that is not one; none in a text of spaces only,
// whose spaces are its leading ones.
SpaceRun trailingRun(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && isSpace(text[start - 1])) --start;
  if (start == 0) return {};
  return leadingRun(text.substr(start));
}

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "1 space", "2 spaces and 1 tab", "none".
std::string describe(const SpaceRun& run) {
  std::vector<std::string> parts;
  if (run.spaces > 0) parts.push_back(counted(run.spaces, "space", "spaces"));
  if (run.tabs > 0) parts.push_back(counted(run.tabs, "tab", "tabs"));
  if (run.lineEnds > 0) parts.push_back(counted(run.lineEnds, "line end", "line ends"));
  if (parts.empty()) return "none";
  std::string text = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i)
    text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

void checkSpaces(std::string_view source, std::string_view translation,
                 std::vector<TranslationFinding>& findings) {
  SpaceRun sourceLead = leadingRun(source);
  SpaceRun translationLead = leadingRun(translation);
  if (!(sourceLead == translationLead)) {
    findings.push_back({false, "the translation begins with " + describe(translationLead) +
                                   ", the source with " + describe(sourceLead)});
  }
  SpaceRun sourceTail = trailingRun(source);
  SpaceRun translationTail = trailingRun(translation);
  if (!(sourceTail == translationTail)) {
    findings.push_back({false, "the translation ends with " + describe(translationTail) +
                                   ", the source with " + describe(sourceTail)});
  }
}

void checkNumbers(std::string_view source, std::string_view translation,
                  std::vector<TranslationFinding>& findings) {
  if (sameSequence<NumberWalk>(source, translation)) return;
  std::vector<Tally> missing;
  std::vector<Tally> added;
  splitByLack(tallies(itemsOf<NumberWalk>(source), itemsOf<NumberWalk>(translation)), missing,
              added);
  for (const Tally& tally : missing) {
    findings.push_back({false, "the number " + std::string(tally.item) +
                                   " of the source is missing" + countsNote(tally)});
  }
}

}  // namespace

std::vector<TranslationFinding> checkTranslation(std::string_view source,
                                                 std::string_view translation) {
  std::vector<TranslationFinding> findings;
  checkTags(source, translation, findings);
  checkSpaces(source, translation, findings);
  checkNumbers(source, translation, findings);
  return findings;
}

std::size_t countWords(std::string_view text) {
  std::size_t words = 0;
  bool inWord = false;
  for (std::size_t p = 0; p < text.size();) {
    std::size_t length = text[p] == '<' ? tagLength(text, p) : 0;
    if (length > 0) {
      if (text.substr(p, length) == kLineBreakTag) inWord = false;
      p += length;
      continue;
    }
    if (isSpace(text[p])) {
      inWord = false;
    } else if (!inWord) {
      ++words;
      inWord = true;
    }
    ++p;
  }
  return words;
}

}  // namespace po
