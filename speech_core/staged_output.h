// The output file of a conversion: an OutputBlock written through a SafeFile block by block,
// put in place only when complete.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "speech_core/output_block.h"

namespace speech {

// What becomes of a file that already stands under the output's name.
enum class EarlierFile {
  kReplace,  // replaced (outputs that the toolkit makes anew every time)
  kKeep,     // compared with the output: left as it is when it holds the same bytes, else
             // kept under a backup name when the output takes its place
};

class StagedOutput : public OutputBlock {
 public:
  // The output file `path` (a subclass may name it in begin() instead).
  explicit StagedOutput(std::string path, EarlierFile earlier = EarlierFile::kReplace)
      : path_(std::move(path)), earlier_(earlier) {}
  ~StagedOutput() override;

  // Writes the rest, and with EarlierFile::kKeep finishes the comparison with an earlier
  // file, so that earlierDiffers() can tell; the file is not yet in place.
  bool finish(std::string& error);

  // After finish(): with EarlierFile::kKeep, true when an earlier file of other bytes (or one
  // that cannot be read) stands under the output's name.
  bool earlierDiffers() const { return earlierExists_ && earlierDiffers_; }

  // The name commit() would keep an earlier file under: the first free one of path.bak,
  // path.bak2, path.bak3, ...
  std::string backupName() const;

  // Finishes the file (finish()) unless done, and puts it in place. Without it the file is
  // discarded. With EarlierFile::kKeep an earlier file of the same bytes is left untouched
  // (the new one is discarded), and one of other bytes is renamed to backupName() just
  // before the new file takes its place; should that fail, the earlier file gets its name
  // back.
  bool commit(std::string& error);

  // After commit(): the backup name the earlier file was kept under; empty when none.
  const std::string& keptAs() const { return keptAs_; }

 protected:
  // Starts the output file; `expectedSize` sizes the first block. With EarlierFile::kKeep
  // an earlier file of that name is read alongside the output, block by block.
  bool open(std::size_t expectedSize, std::string& error) override;
  bool flush(std::string& error) override;

  std::string path_;

 private:
  void closeEarlier();

  EarlierFile earlier_;
  platform::SafeFile file_;
  bool finished_ = false;
  bool earlierExists_ = false;
  bool earlierDiffers_ = false;       // a difference from the earlier file was seen
  std::FILE* earlierRead_ = nullptr;  // the earlier file, read as far as the output is written
  std::vector<char> earlierBlock_;
  std::string keptAs_;
};

}  // namespace speech
