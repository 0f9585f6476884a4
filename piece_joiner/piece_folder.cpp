/*
 * Ties the joiner to a folder on disk: FolderPieces supplies the pieces and FolderOutputs takes
 * the files made from them. joinPieceFiles opens the output folder first, then hands both objects
 * to joinPieces, which drives the run through their interfaces. FolderOutputs keeps a single
 * SafeFile, so one output must be committed or discarded before the next is opened.
 */
#include "piece_joiner/piece_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "piece_joiner/piece_format.h"
#include "platform/folders.h"

namespace joiner {

// The buffer piece_ is refilled by each call, so `bytes` should be counted on only until the next
// read.
bool FolderPieces::read(std::int32_t /*number*/, const std::string& name, PieceBytes& bytes,
                        std::string& error) {
  // The exact name first: a piece that is there costs no search of the folder.
  const std::string exact = platform::joinPath(folder_, name);
  if (!platform::readWholeFile(exact, piece_, error)) {
    const std::string found = platform::findFileAnyCase(folder_, name);
    // When the search gives back the same path, a second read would gain nothing, and the error of
    // the first one stands. After a success here `error` may still hold that first failure, so
    // only the return value tells.
    if (found == exact || !platform::readWholeFile(found, piece_, error)) return false;
  }
  bytes = PieceBytes(piece_.data(), piece_.size());
  return true;
}

std::vector<std::string> FolderPieces::piecesBehind(std::int32_t number) {
  std::vector<std::string> names, behind;
  int ignored = 0;
  platform::searchFolder(folder_, "????.txt", names, ignored);
  std::vector<std::pair<int, std::string>> numbered;
  for (std::string& name : names) {
    int pieceNumber = 0;
    bool digits = true;
    for (std::size_t i = 0; i < kPieceNumberDigits; ++i) {
      // A name with a non-digit still runs through the sum, but its meaningless number is dropped
      // below. With `number` 3, "0004.txt" is kept as 4, while "0003.txt" and "00a4.txt" are left
      // out.
      digits = digits && name[i] >= '0' && name[i] <= '9';
      pieceNumber = pieceNumber * 10 + (name[i] - '0');
    }
    if (digits && pieceNumber > number) numbered.emplace_back(pieceNumber, std::move(name));
  }
  // Pairs sort by number first and then by name, which settles the order of names that differ only
  // in case.
  std::sort(numbered.begin(), numbered.end());
  for (auto& [pieceNumber, name] : numbered) behind.push_back(std::move(name));
  return behind;
}

std::string FolderOutputs::pathOf(std::string_view name) const {
  return platform::joinPath(folder_, std::string(name));
}

bool FolderOutputs::open(std::string_view name, std::string& error) {
  return file_.open(pathOf(name), error);
}

bool FolderOutputs::append(std::string_view bytes, std::string& error) {
  return file_.append(bytes.data(), bytes.size(), error);
}

bool FolderOutputs::commit(std::string& error) { return file_.commit(error); }

void FolderOutputs::discard() { file_.discard(); }

OutputSink::Earlier FolderOutputs::earlier(std::string_view name, std::string& bytes,
                                           std::string& error) const {
  const std::string path = pathOf(name);
  std::error_code ignored;
  // A folder under this name, or a path whose status cannot be had, counts as no file; `bytes` is
  // set only for kFile.
  if (!std::filesystem::is_regular_file(path, ignored)) return Earlier::kNone;
  platform::ByteBuffer read;
  if (!platform::readWholeFile(path, read, error)) return Earlier::kUnreadable;
  bytes.assign(reinterpret_cast<const char*>(read.data()), read.size());
  return Earlier::kFile;
}

bool FolderOutputs::commitKeepingEarlier(std::string& keptAs, std::string& error) {
  if (!file_.commitKeepingEarlier(keptAs, error)) return false;
  // SafeFile gives a path here, and messages want just the backup's name.
  keptAs = platform::nameOf(keptAs);
  return true;
}

std::vector<std::string> FolderOutputs::fileNames() const {
  std::vector<std::string> names;
  int ignored = 0;
  platform::searchFolder(folder_, "*.txt", names, ignored);
  return names;
}

void joinPieceFiles(const std::string& folder, bool join, platform::Reporter& reporter,
                    EarlierFiles earlier) {
  std::string outputFolder;
  std::string error;
  if (!platform::openOutputFolder(folder, std::string(kOutputFolderName), outputFolder, error)) {
    reporter.error(error);
    return;
  }
  // Without `join` the run ends here, with the output folder opened and no piece read.
  if (!join) return;
  FolderPieces pieces(folder);
  FolderOutputs outputs(outputFolder);
  joinPieces(pieces, outputs, reporter, earlier);
}

}  // namespace joiner
