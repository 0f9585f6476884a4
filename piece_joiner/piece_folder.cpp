#include "piece_joiner/piece_folder.h"

#include "piece_joiner/piece_format.h"
#include "platform/folders.h"

namespace joiner {

bool FolderPieces::read(std::int32_t /*number*/, const std::string& name, PieceBytes& bytes,
                        std::string& error) {
  // The exact name first: a piece that is there costs no search of the folder.
  const std::string exact = platform::joinPath(folder_, name);
  if (!platform::readWholeFile(exact, piece_, error)) {
    const std::string found = platform::findFileAnyCase(folder_, name);
    if (found == exact || !platform::readWholeFile(found, piece_, error)) return false;
  }
  bytes = PieceBytes(piece_.data(), piece_.size());
  return true;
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

void joinPieceFiles(const std::string& folder, bool join, platform::Reporter& reporter) {
  std::string outputFolder;
  std::string error;
  if (!platform::openOutputFolder(folder, std::string(kOutputFolderName), outputFolder, error)) {
    reporter.error(error);
    return;
  }
  if (!join) return;
  FolderPieces pieces(folder);
  FolderOutputs outputs(outputFolder);
  joinPieces(pieces, outputs, reporter);
}

}  // namespace joiner
