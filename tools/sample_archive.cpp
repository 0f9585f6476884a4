/*
 * Builds an archive in memory in one forward pass and notes where each record begins. A chained
 * location's content length is known only after its content is written, so it starts as 0 and is
 * patched afterwards. buildSampleArchive fills the bytes and the layout together;
 * checkSampleArchive then runs the unpacker's scan over those bytes and compares the result with
 * the layout, so it needs both from the same build.
 */
#include "tools/sample_archive.h"

#include <zlib.h>

#include <limits>
#include <string_view>

#include "archive_unpacker/archive_layout.h"

namespace devtools {
namespace {

constexpr std::string_view kHead = "MythQuilterDAT";
// The key is pushed right behind the head, so the head must be exactly as long as the offset at
// which the key is expected.
static_assert(kHead.size() == archive::kKeyOffset);
// Content of the locations that hold no members.
constexpr std::size_t kPlainContentSize = 16;
constexpr unsigned char kPlainContentByte = 0xA5;

// Appends to a vector that the caller owns and must keep alive. position() is the vector's size,
// so it is an archive offset only because the vector starts with the head.
class Writer {
 public:
  explicit Writer(std::vector<unsigned char>& out) : out_(out) {}

  std::int64_t position() const { return static_cast<std::int64_t>(out_.size()); }

  // Appends a signed 32-bit little-endian field; false when `value` does not fit.
  bool field(std::int64_t value) {
    // The range is checked before anything is appended, so a refused value leaves the output as it
    // was.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
      return false;
    std::uint32_t bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    // Lowest byte first: 300 (0x12C) becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return true;
  }

  void bytes(const std::vector<unsigned char>& data) {
    out_.insert(out_.end(), data.begin(), data.end());
  }

  // XOR with the same key restores the name. A character equal to the key is stored as a zero
  // byte, which matters to the scans in checkSampleArchive.
  void keyed(const std::string& name, unsigned char key) {
    for (char c : name)
      out_.push_back(static_cast<unsigned char>(static_cast<unsigned char>(c) ^ key));
  }

  // Overwrites the field at `at`, written before with a placeholder.
  bool patch(std::int64_t at, std::int64_t value) {
    // Encoding into a scratch vector reuses the range check and byte order of field(), and leaves
    // the old four bytes untouched on failure. Those bytes must already exist at `at`.
    std::vector<unsigned char> tail;
    Writer scratch(tail);
    if (!scratch.field(value)) return false;
    for (int i = 0; i < 4; ++i) out_[static_cast<std::size_t>(at) + i] = tail[i];
    return true;
  }

 private:
  std::vector<unsigned char>& out_;
};

bool compressMember(const SampleMember& member, std::vector<unsigned char>& stored,
                    std::string& error) {
  // compressBound gives the worst-case size, so the buffer is large enough for any input; compress
  // then replaces `size` with the length really used, and the second resize drops the rest.
  uLongf size = ::compressBound(static_cast<uLong>(member.bytes.size()));
  stored.resize(size);
  int code = ::compress(stored.data(), &size, member.bytes.data(),
                        static_cast<uLong>(member.bytes.size()));
  if (code != Z_OK) {
    error = member.name + ": cannot compress (zlib code " + std::to_string(code) + ")";
    return false;
  }
  stored.resize(size);
  return true;
}

// Writes one member location's content: the lead-in, then one EntryRecord per member.
bool writeEntries(Writer& w, const SampleArchivePlan& plan,
                  const std::vector<SampleMember>& members, bool compressed,
                  std::vector<std::int64_t>& entries,
                  std::vector<std::vector<unsigned char>>* storedOut, std::string& error) {
  // The lead-in lies behind the length field, so it counts as part of the location's content.
  w.bytes(plan.entryLeadIn);
  std::vector<unsigned char> stored;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const SampleMember& member = members[i];
    if (compressed && !compressMember(member, stored, error)) return false;
    const std::vector<unsigned char>& data = compressed ? stored : member.bytes;
    // Taken before the name length is written, so the noted position is the start of the whole
    // entry.
    entries.push_back(w.position());
    bool fits = w.field(static_cast<std::int64_t>(member.name.size()));
    w.keyed(member.name, plan.key);
    // Behind the name come the member's number counted from 1, the stored size and the original
    // size; the two sizes are equal for members that are not compressed. After a field that does
    // not fit, the later ones are skipped, and the caller gets false with an unfinished archive in
    // the buffer.
    fits = fits && w.field(static_cast<std::int64_t>(i) + 1) &&
           w.field(static_cast<std::int64_t>(data.size())) &&
           w.field(static_cast<std::int64_t>(member.bytes.size()));
    if (!fits) {
      error = member.name + ": too large for an archive entry";
      return false;
    }
    w.bytes(data);
    if (storedOut != nullptr) storedOut->push_back(data);
  }
  return true;
}

}  // namespace

bool buildSampleArchive(const SampleArchivePlan& plan, std::vector<unsigned char>& bytes,
                        SampleArchiveLayout& layout, std::string& error) {
  // Location indexes count from 0, so the count must be greater than the index: spc members at
  // index 4 need at least 5 chained locations.
  if ((!plan.d2dMembers.empty() && plan.chainedLocations <= archive::kD2dLocation) ||
      (!plan.spcMembers.empty() && plan.chainedLocations <= archive::kSpcLocation)) {
    error = "members are given for a location that is not laid out";
    return false;
  }
  // The position lists are only appended to below, so a layout used before must be emptied first.
  layout = SampleArchiveLayout{};
  bytes.assign(kHead.begin(), kHead.end());
  bytes.push_back(plan.key);
  Writer w(bytes);
  w.bytes(plan.filler);

  const std::vector<unsigned char> plainContent(kPlainContentSize, kPlainContentByte);
  layout.firstLocation = w.position();
  w.field(static_cast<std::int64_t>(plan.firstLocationName.size()));
  w.keyed(plan.firstLocationName, plan.key);
  w.field(static_cast<std::int64_t>(plainContent.size()));
  w.bytes(plainContent);

  // The second bound keeps i inside locationNames when the plan asks for more locations than there
  // are names.
  for (int i = 0; i < plan.chainedLocations && i < archive::kChainedLocationCount; ++i) {
    const std::string& name = plan.locationNames[i];
    layout.chainedStarts.push_back(w.position());
    w.field(static_cast<std::int64_t>(name.size()));
    w.keyed(name, plan.key);
    // Kept for the patch below, and also the point from which the entry scan of a member location
    // starts.
    std::int64_t contentField = w.position();
    w.field(0);
    bool written = true;
    if (i == archive::kD2dLocation) {
      layout.d2dWalkStart = contentField;
      written = writeEntries(w, plan, plan.d2dMembers, false, layout.d2dEntries, nullptr, error);
    } else if (i == archive::kSpcLocation) {
      layout.spcWalkStart = contentField;
      written =
          writeEntries(w, plan, plan.spcMembers, true, layout.spcEntries, &layout.spcStored, error);
    } else {
      w.bytes(plainContent);
    }
    if (!written) return false;
    // The length leaves out its own four bytes: a field at 72 with content ending at 95 gets 95 -
    // 72 - 4 = 19.
    if (!w.patch(contentField, w.position() - contentField - 4)) {
      error = "location \"" + name + "\" is too large for an archive";
      return false;
    }
  }
  // This end position makes the list one longer than the number of locations laid out.
  layout.chainedStarts.push_back(w.position());
  return true;
}

bool checkSampleArchive(const std::vector<unsigned char>& bytes, const SampleArchiveLayout& layout,
                        std::string& error) {
  const std::int64_t scanned = archive::kFirstScanEnd - archive::kFirstScanStart;
  if (archive::findRecordStart(bytes, archive::kFirstScanStart, scanned) != layout.firstLocation) {
    error = "Location 1 at position " + std::to_string(layout.firstLocation) +
            " is not where the first-record scan stops (the filler or its name)";
    return false;
  }
  struct Walk {
    const char* what;
    std::int64_t from;
    const std::vector<std::int64_t>& entries;
  };
  for (const Walk& walk : {Walk{"d2d", layout.d2dWalkStart, layout.d2dEntries},
                           Walk{"spc", layout.spcWalkStart, layout.spcEntries}}) {
    // A location without members has no first entry to look for, and front() needs a non-empty
    // list.
    if (walk.entries.empty()) continue;
    // Only the first entry is compared. A member named "kk" under the key 'k' is stored with two
    // zero bytes as its name, so the scan misses it and the check fails.
    if (archive::findRecordStart(bytes, walk.from, archive::kEntryWindow) != walk.entries.front()) {
      error = std::string("the first ") + walk.what + " member at position " +
              std::to_string(walk.entries.front()) +
              " is not where the entry scan stops (its name needs two leading bytes that "
              "differ from the key)";
      return false;
    }
  }
  return true;
}

}  // namespace devtools
