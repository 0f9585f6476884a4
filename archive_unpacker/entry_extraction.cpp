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

namespace archive {
namespace {

struct Pass {
  int location;
  std::string_view folder;
  bool inflate;
};
constexpr Pass kPasses[] = {{kD2dLocation, kD2dFolder, false}, {kSpcLocation, kSpcFolder, true}};

std::string archiveName() { return std::string(kArchiveName); }

// A name as a report quotes it: control bytes as \xNN, at most 64 bytes.
std::string printable(const std::string& name) {
  constexpr std::size_t kShown = 64;
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < name.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (name.size() > kShown) out += "...";
  return out;
}

std::string whereIs(const Pass& pass, std::int64_t position) {
  return archiveName() + ": " + std::string(pass.folder) + " entry at position " +
         std::to_string(position) + " (Location " + std::to_string(pass.location + 2) + ")";
}

void repaint(const UnpackerState& state, const RunCallbacks& callbacks) {
  if (callbacks.repaint) callbacks.repaint(unpackerStatusPicture(state));
}

std::string decodeName(UnpackerState& state, const EntryHeader& entry) {
  std::string name(static_cast<std::size_t>(entry.nameLength), '\0');
  const unsigned char* stored = state.archiveBuffer.data() + entry.namePosition();
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>(decodeByte(state.bits, stored[i]));
  return name;
}

void extractEntry(UnpackerState& state, const Pass& pass, const std::string& folder,
                  const EntryHeader& entry, const std::string& name,
                  const RunCallbacks& callbacks) {
  std::string problem = entryNameProblem(name);
  if (!problem.empty()) {
    state.runReports.push_back(whereIs(pass, entry.start) + ": name \"" + printable(name) +
                               "\" refused: " + problem);
    return;
  }
  const unsigned char* data = state.archiveBuffer.data() + entry.dataPosition();
  std::size_t size = static_cast<std::size_t>(entry.storedLength);
  state.inflatedLength = kInflateBufferSize;
  int code = Z_OK;
  if (pass.inflate) code = inflateEntry(state, data, size, callbacks);

  state.currentFileText = std::string(pass.folder) + "/" + name;
  state.showCurrentFile = true;
  repaint(state, callbacks);
  state.showCurrentFile = false;

  std::string path = platform::joinPath(folder, name);
  if (code < 0) {
    state.runReports.push_back(path + ": not written: the member does not inflate (zlib code " +
                               std::to_string(code) + ")");
    return;
  }
  if (pass.inflate) {
    data = state.inflateBuffer.data();
    size = state.inflatedLength;
  }
  std::string error;
  if (!platform::writeWholeFile(path, data, size, error)) state.runReports.push_back(error);
}

void walkPass(UnpackerState& state, const Pass& pass, const std::string& folder,
              const RunCallbacks& callbacks) {
  const int k = pass.location;
  if (state.locationCount <= k) {
    state.runReports.push_back(archiveName() + ": no Location " + std::to_string(k + 2) +
                               ", which holds the " + std::string(pass.folder) + " members");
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
        state.runReports.push_back(whereIs(pass, position) + ": no entry starts within " +
                                   std::to_string(kEntryWindow) +
                                   " bytes; the layout is not recognised");
        return;
      }
      first = false;
    }
    EntryHeader entry;
    if (!readEntryHeader(state.archiveBuffer, entryStart, entry)) {
      state.runReports.push_back(whereIs(pass, entryStart) +
                                 ": its lengths do not fit the archive; the members from there "
                                 "on are not extracted");
      return;
    }
    state.filePosition = position;
    std::string name = decodeName(state, entry);
    position = entry.end();
    extractEntry(state, pass, folder, entry, name, callbacks);
  }
}

bool prepareInflateBuffer(UnpackerState& state) {
  if (state.inflateBuffer.size() == kInflateBufferSize) return true;
  try {
    state.inflateBuffer.resize(kInflateBufferSize);
  } catch (const std::bad_alloc&) {
    state.runReports.push_back(std::string(kSpcFolder) + ": not enough memory for the " +
                               std::to_string(kInflateBufferSize) + "-byte inflate buffer");
    return false;
  }
  return true;
}

}  // namespace

std::string entryNameProblem(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name == "." || name == "..") return "the name stands for a folder";
  if (name.size() > kMaxEntryNameLength)
    return "the name is longer than " + std::to_string(kMaxEntryNameLength) + " bytes";
  for (char c : name) {
    if (c == '\0') return "the name holds a zero byte";
    if (c == '/' || c == '\\' || c == ':') return std::string("the name holds \"") + c + "\"";
  }
  return "";
}

int inflateEntry(UnpackerState& state, const unsigned char* data, std::size_t length,
                 const RunCallbacks& callbacks) {
  uLongf inflated = std::min<uLongf>(state.inflatedLength, state.inflateBuffer.size());
  int code = ::uncompress(state.inflateBuffer.data(), &inflated, data, static_cast<uLong>(length));
  state.inflatedLength = inflated;
  if (code >= 0) return code;

  if (callbacks.showMessage) callbacks.showMessage("Compression", std::to_string(code));
  state.quitRequested = true;
  std::string error;
  if (!platform::writeWholeFile(std::string(kErrorFileName), data, length, error))
    state.runReports.push_back(error);
  return code;
}

void extractEntries(UnpackerState& state, const RunCallbacks& callbacks) {
  std::string folders[2];
  bool ready[2] = {false, false};
  for (int p = 0; p < 2; ++p) {
    std::string error;
    ready[p] = platform::openOutputFolder("", std::string(kPasses[p].folder), folders[p], error);
    if (!ready[p]) state.runReports.push_back(error);
  }
  for (int p = 0; p < 2; ++p) {
    if (!ready[p] || (kPasses[p].inflate && !prepareInflateBuffer(state))) continue;
    walkPass(state, kPasses[p], folders[p], callbacks);
  }
}

}  // namespace archive
