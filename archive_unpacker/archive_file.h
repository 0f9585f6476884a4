// Reading the archive from the current folder (state.archiveName, MythQuilter.dat unless
// another was chosen, in any case): its size, its key byte, its whole bytes.
//
// Each step opens the archive anew and closes it before it returns. A step that fails sets
// state.archiveProblem to "<file>: <reason>", reports the same text as an error to
// `reporter` (for an archive cut short, as damagedArchive gives it: with what to do) and
// returns false; one that succeeds clears archiveProblem.
#pragma once

#include "archive_unpacker/archive_facts.h"
#include "platform/file_io.h"
#include "platform/reporter.h"

namespace archive {

// Sets archiveSize to the archive's length (0 when it cannot be opened). Fails when the
// archive is missing, unreadable, a folder, or shorter than the key byte's offset + 1.
bool measureArchive(ArchiveFacts& state, platform::Reporter& reporter);

// Measures the archive afresh and reads its key byte at offset 14: sets archiveSize,
// archiveKey and keyDigits. Fails as measureArchive does; the key is then left unchanged.
bool readArchiveKey(ArchiveFacts& state, platform::Reporter& reporter);

// Reads the whole archive into `bytes`, whatever its size is now; archiveSize follows what
// was read. Fails as measureArchive does. The key byte is taken from the bytes when they
// are unpacked (unpackArchiveBytes).
bool loadArchive(ArchiveFacts& state, platform::ByteBuffer& bytes, platform::Reporter& reporter);

}  // namespace archive
