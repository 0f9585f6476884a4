#include "archive_unpacker/entry_extraction.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <string_view>

#include "archive_unpacker/archive_layout.h"
#include "archive_unpacker/key_bits.h"
#include "archive_unpacker/status_display.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/names.h"

namespace archive {
namespace {

struct Pass {
  int location;
  std::string_view folder;
  bool inflate;
};
constexpr Pass kPasses[] = {{kD2dLocation, kD2dFolder, false}, {kSpcLocation, kSpcFolder, true}};

std::string archiveName() { return std::string(kArchiveName); }

std::string whereIs(const Pass& pass, std::int64_t position) {
  return archiveName() + ": " + std::string(pass.folder) + " entry at position " +
         std::to_string(position) + " (Location " + std::to_string(pass.location + 2) + ")";
}

// The entry's stored name, decoded with the key.
std::string decodeName(UnpackerState& state, const EntryHeader& entry) {
  std::string name(static_cast<std::size_t>(entry.nameLength), '\0');
  const unsigned char* stored = state.archiveBuffer.data() + entry.namePosition();
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>(decodeByte(state.bits, stored[i]));
  return name;
}

void extractEntry(UnpackerState& state, const Pass& pass, const std::string& folder,
                  const EntryHeader& entry, const RunCallbacks& callbacks,
                  platform::Reporter& reporter) {
  const std::string name = decodeName(state, entry);
  std::string problem = entryNameProblem(name);
  if (!problem.empty()) {
    reporter.error(whereIs(pass, entry.start) + ": name \"" + platform::printableName(name) +
                   "\" refused: " + problem);
    return;
  }
  const unsigned char* data = state.archiveBuffer.data() + entry.dataPosition();
  std::size_t size = static_cast<std::size_t>(entry.storedLength);
  state.inflatedLength = kInflateBufferSize;
  int code = Z_OK;
  if (pass.inflate) code = inflateEntry(state, data, size, callbacks, reporter);

  state.currentFileText = std::string(pass.folder) + "/" + name;
  state.showCurrentFile = true;
  repaintStatus(state, callbacks);
  state.showCurrentFile = false;

  std::string path = platform::joinPath(folder, name);
  if (code < 0) {
    reporter.error(path + ": not written: the member does not inflate (zlib code " +
                   std::to_string(code) + ")");
    return;
  }
  if (pass.inflate) {
    data = state.inflateBuffer.data();
    size = state.inflatedLength;
  }
  std::string error;
  if (!platform::writeWholeFile(path, data, size, error)) reporter.error(error);
}

void walkPass(UnpackerState& state, const Pass& pass, const std::string& folder,
              const RunCallbacks& callbacks, platform::Reporter& reporter) {
  const int k = pass.location;
  if (state.locationCount <= k) {
    reporter.error(archiveName() + ": no Location " + std::to_string(k + 2) + ", which holds the " +
                   std::string(pass.folder) + " members");
    return;
  }
  const LocationTable& table = state.locationTable;
  std::int64_t position = table.start[k] + 4 + table.nameLength[k];
  const std::int64_t end = table.start[k + 1];
  bool first = true;
  while (position < end) {
    std::int64_t entryStart = position;
    if (first) {
      entryStart = findRecordStart(state.archiveBuffer, position, kEntryWindow);
      if (entryStart < 0) {
        reporter.error(whereIs(pass, position) + ": no entry starts within " +
                       std::to_string(kEntryWindow) + " bytes; the layout is not recognised");
        return;
      }
      first = false;
    }
    EntryHeader entry;
    if (!readEntryHeader(state.archiveBuffer, entryStart, entry)) {
      reporter.error(whereIs(pass, entryStart) +
                     ": its lengths do not fit the archive; the members from there on are not "
                     "extracted");
      return;
    }
    state.filePosition = position;
    position = entry.end();
    extractEntry(state, pass, folder, entry, callbacks, reporter);
  }
}

bool prepareInflateBuffer(UnpackerState& state, platform::Reporter& reporter) {
  if (state.inflateBuffer.size() == kInflateBufferSize) return true;
  try {
    state.inflateBuffer.resize(kInflateBufferSize);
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
  std::string problem = platform::fileNameProblem(name);
  // ":" would make the output path name a drive.
  if (problem.empty() && name.find(':') != std::string_view::npos) return "the name holds \":\"";
  return problem;
}

int inflateEntry(UnpackerState& state, const unsigned char* data, std::size_t length,
                 const RunCallbacks& callbacks, platform::Reporter& reporter) {
  uLongf inflated =
      std::min<uLongf>(state.inflatedLength, static_cast<uLongf>(state.inflateBuffer.size()));
  int code = ::uncompress(state.inflateBuffer.data(), &inflated, data, static_cast<uLong>(length));
  state.inflatedLength = inflated;
  if (code >= 0) return code;

  if (callbacks.showMessage) callbacks.showMessage("Compression", std::to_string(code));
  state.quitRequested = true;
  std::string error;
  if (!platform::writeWholeFile(std::string(kErrorFileName), data, length, error))
    reporter.error(error);
  return code;
}

void extractEntries(UnpackerState& state, const RunCallbacks& callbacks,
                    platform::Reporter& reporter) {
  std::string folders[2];
  bool ready[2] = {false, false};
  for (int p = 0; p < 2; ++p) {
    std::string error;
    ready[p] = platform::openOutputFolder("", std::string(kPasses[p].folder), folders[p], error);
    if (!ready[p]) reporter.error(error);
  }
  for (int p = 0; p < 2; ++p) {
    if (!ready[p] || (kPasses[p].inflate && !prepareInflateBuffer(state, reporter))) continue;
    walkPass(state, kPasses[p], folders[p], callbacks, reporter);
  }
}

}  // namespace archive
