/*
 * Walks the entries of the two member locations and hands each acceptable member to a MemberSink,
 * with d2d data as stored and spc data inflated. The positions come from ArchiveFacts, so
 * parseLocations must have run on the same bytes first. For each wanted pass, walkPass steps from
 * entry to entry and extractEntry decodes, checks and delivers one. A refused name loses only that
 * entry, a layout error ends its pass, and the other pass still runs.
 */
#include "archive_unpacker/entry_extraction.h"

#include <zlib.h>

#include <memory>
#include <new>

#include "archive_unpacker/key_bits.h"
#include "archive_unpacker/member_inflate.h"
#include "platform/names.h"

namespace archive {
namespace {

// The location is an index into the chained table; messages show it plus 2, so d2d's index 1
// appears as Location 3.
struct Pass {
  int location;
  std::string_view folder;
  bool inflate;
};
constexpr Pass kPasses[] = {{kD2dLocation, kD2dFolder, false}, {kSpcLocation, kSpcFolder, true}};

std::string whereIs(const ArchiveFacts& state, const Pass& pass, std::int64_t position) {
  return state.archiveName + ": " + std::string(pass.folder) + " entry at position " +
         std::to_string(position) + " (Location " + std::to_string(pass.location + 2) + ")";
}

// The entry's stored name, decoded with the key.
std::string decodeName(ByteView bytes, ArchiveFacts& state, const EntryHeader& entry) {
  // Relies on readEntryHeader having accepted the entry: nameLength is then not negative and the
  // stored name lies inside bytes.
  std::string name(static_cast<std::size_t>(entry.nameLength), '\0');
  const unsigned char* stored = bytes.data() + entry.namePosition();
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>(decodeByte(state.bits, stored[i]));
  return name;
}

// The member's bytes are a view, not a copy. For an inflated member they lie in the shared buffer,
// which the next spc member overwrites, so the sink must finish with them or copy them within
// take.
void extractEntry(ByteView bytes, const Pass& pass, const EntryHeader& entry,
                  std::int64_t walkPosition, ArchiveFacts& state, MemberSink& sink,
                  platform::Reporter& reporter) {
  const std::string name = decodeName(bytes, state, entry);
  // Checked before inflating, so a refused entry never reaches the sink; walkPass has already
  // moved past it.
  std::string problem = entryNameProblem(name);
  if (!problem.empty()) {
    reporter.error(whereIs(state, pass, entry.start) + ": name \"" + platform::printableName(name) +
                   "\" refused: " + problem);
    return;
  }
  ArchiveMember member{pass.folder, name, walkPosition, Z_OK,
                       bytes.subspan(static_cast<std::size_t>(entry.dataPosition()),
                                     static_cast<std::size_t>(entry.storedLength))};
  if (pass.inflate) {
    std::size_t inflated = 0;
    member.zlibCode = inflateMember(member.bytes.data(), member.bytes.size(),
                                    state.inflateBuffer.get(), kInflateBufferSize, inflated);
    // On a negative code the view stays on the stored, still compressed bytes, and zlibCode tells
    // the sink which kind it holds.
    if (member.zlibCode >= 0) member.bytes = ByteView(state.inflateBuffer.get(), inflated);
  }
  sink.take(member);
}

void walkPass(ByteView bytes, const Pass& pass, ArchiveFacts& state, MemberSink& sink,
              platform::Reporter& reporter) {
  const int k = pass.location;
  // Slot k and its end in start[k + 1] belong to this archive only when more than k locations were
  // recorded: k = 4 needs a count of at least 5.
  if (state.locationCount <= k) {
    reporter.error(damagedArchive(state.archiveName + ": no Location " + std::to_string(k + 2) +
                                  ", which holds the " + std::string(pass.folder) + " members"));
    return;
  }
  const LocationTable& table = state.locationTable;
  // Skips the location's nameLength field and name. A start of 100 and a 3-byte name give 107,
  // from where the first entry is searched.
  std::int64_t position = table.start[k] + 4 + table.nameLength[k];
  const std::int64_t end = table.start[k + 1];
  bool first = true;
  while (position < end) {
    std::int64_t entryStart = position;
    // Only the first entry needs the scan; each later one begins exactly where the one before it
    // ended.
    if (first) {
      entryStart = findRecordStart(bytes, position, kEntryWindow);
      if (entryStart < 0) {
        reporter.error(damagedArchive(whereIs(state, pass, position) + ": no entry starts within " +
                                      std::to_string(kEntryWindow) +
                                      " bytes; the layout is not recognised"));
        return;
      }
      first = false;
    }
    EntryHeader entry;
    if (!readEntryHeader(bytes, entryStart, entry)) {
      reporter.error(damagedArchive(whereIs(state, pass, entryStart) +
                                    ": its lengths do not fit the archive; the members from there "
                                    "on are not extracted"));
      return;
    }
    // Where the walk stood before the scan, which for the first entry can be lower than
    // entry.start.
    const std::int64_t walkPosition = position;
    // An accepted entry ends at least 16 bytes after its start, so the walk always moves forward,
    // even with an empty name and no data.
    position = entry.end();
    extractEntry(bytes, pass, entry, walkPosition, state, sink, reporter);
  }
}

bool prepareInflateBuffer(ArchiveFacts& state, platform::Reporter& reporter) {
  // The buffer stays in state for later members and runs. A failed allocation leaves the pointer
  // null, so a later run tries again.
  if (state.inflateBuffer) return true;
  try {
    state.inflateBuffer = std::make_unique_for_overwrite<unsigned char[]>(kInflateBufferSize);
  } catch (const std::bad_alloc&) {
    reporter.error(std::string(kSpcFolder) + ": not enough memory for the " +
                   std::to_string(kInflateBufferSize) + "-byte inflate buffer");
    return false;
  }
  return true;
}

}  // namespace

std::string entryNameProblem(std::string_view name) {
  if (name.size() > kMaxEntryNameLength)
    return "the name is longer than " + std::to_string(kMaxEntryNameLength) + " bytes";
  return platform::fileNameProblem(name);
}

void extractMembers(ByteView bytes, MemberFolders folders, ArchiveFacts& state, MemberSink& sink,
                    platform::Reporter& reporter) {
  // Same order as kPasses, since one index serves both.
  const bool wanted[] = {folders.d2d, folders.spc};
  for (int p = 0; p < 2; ++p) {
    // The buffer is requested only for a wanted inflating pass, so a d2d-only run never allocates
    // it, and a failure skips spc after d2d is done.
    if (!wanted[p] || (kPasses[p].inflate && !prepareInflateBuffer(state, reporter))) continue;
    walkPass(bytes, kPasses[p], state, sink, reporter);
  }
}

}  // namespace archive
