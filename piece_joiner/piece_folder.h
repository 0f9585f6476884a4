// The joiner on a folder: the pieces 0000.txt, 0001.txt, ... read from it, and the output
// files written into its folder "text".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "piece_joiner/output_sink.h"
#include "piece_joiner/piece_walk.h"
#include "platform/file_io.h"
#include "platform/reporter.h"

namespace joiner {

// The pieces in `folder` ("" for the current folder), each found under its name in any
// case and read whole.
class FolderPieces : public PieceSource {
 public:
  explicit FolderPieces(std::string folder) : folder_(std::move(folder)) {}

  bool read(std::int32_t number, const std::string& name, PieceBytes& bytes,
            std::string& error) override;
  // The files named by four digits and ".txt" (any case) whose number is above `number`.
  std::vector<std::string> piecesBehind(std::int32_t number) override;

 private:
  std::string folder_;
  platform::ByteBuffer piece_;
};

// Output files in `folder`, each written under a temporary name and renamed over its
// name when committed (see platform::SafeFile); an earlier file is kept as its first free
// backup name (platform::freeBackupName) where asked. Messages name them by their paths,
// backups by their names.
class FolderOutputs : public OutputSink {
 public:
  explicit FolderOutputs(std::string folder) : folder_(std::move(folder)) {}

  std::string pathOf(std::string_view name) const override;
  bool open(std::string_view name, std::string& error) override;
  bool append(std::string_view bytes, std::string& error) override;
  bool commit(std::string& error) override;
  void discard() override;
  Earlier earlier(std::string_view name, std::string& bytes, std::string& error) const override;
  bool commitKeepingEarlier(std::string& keptAs, std::string& error) override;
  std::vector<std::string> fileNames() const override;

 private:
  std::string folder_;
  platform::SafeFile file_;
};

// The whole run in `folder` ("" for the current folder): opens its output folder "text"
// (an existing one in any case, else a new one) also when `join` is not set, and then, when
// it is, joins the pieces there into files in it (see joinPieces; `earlier` decides about
// files of other contents already there). Reports as joinPieces() does.
void joinPieceFiles(const std::string& folder, bool join, platform::Reporter& reporter,
                    EarlierFiles earlier = EarlierFiles::kLeave);

}  // namespace joiner
