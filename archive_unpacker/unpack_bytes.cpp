/*
 * Takes an archive in memory from its key byte to its members, each step filling the part of the
 * state that later steps read.
 */
#include "archive_unpacker/unpack_bytes.h"

#include "archive_unpacker/entry_extraction.h"
#include "archive_unpacker/key_bits.h"
#include "archive_unpacker/location_names.h"

namespace archive {

bool unpackArchiveBytes(ByteView bytes, ArchiveFacts& state, MemberSink& sink,
                        platform::Reporter& reporter) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  // This check must come before bytes[kKeyOffset] is read.
  if (size < kMinArchiveSize) {
    reporter.error(damagedArchive(tooShortProblem(state.archiveName, size)));
    return false;
  }
  recordKey(state, bytes[kKeyOffset]);
  parseLocations(bytes, state, reporter);
  state.namesReady = true;

  // The key bits must be saved before copyLocationNames, which already decodes with them;
  // extractMembers reuses the same set-up.
  byteToBits(state.bits, state.archiveKey);
  saveKeyBits(state.bits);
  copyLocationNames(bytes, state);

  extractMembers(bytes, sink.startMembers(), state, sink, reporter);
  return true;
}

}  // namespace archive
