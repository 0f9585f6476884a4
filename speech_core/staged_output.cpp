/*
 * Writes an output block by block through a SafeFile and puts it in place only on commit(). With
 * kKeep, flush() reads as many bytes of the earlier file as it writes and compares them, so both
 * move in step from open() to finish(). Once a difference is seen, comparing stops; commit() then
 * drops the new file, keeps the earlier one under a backup name, or simply replaces it.
 */
#include "speech_core/staged_output.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace speech {

StagedOutput::~StagedOutput() { closeEarlier(); }

bool StagedOutput::open(std::size_t expectedSize, std::string& error) {
  block_.reserve(std::min(expectedSize, kBlockSize) + 4096);
  if (earlier_ == EarlierFile::kKeep) {
    std::error_code ignored;
    // A folder of that name does not count as an earlier file.
    earlierExists_ = std::filesystem::is_regular_file(path_, ignored);
    if (earlierExists_) earlierRead_ = std::fopen(path_.c_str(), "rb");
    earlierDiffers_ = earlierExists_ && earlierRead_ == nullptr;  // unreadable: kept unseen
  }
  return file_.open(path_, error);
}

bool StagedOutput::flush(std::string& error) {
  if (earlierRead_ != nullptr && !earlierDiffers_ && !block_.empty()) {
    earlierBlock_.resize(block_.size());
    earlierDiffers_ =
        std::fread(earlierBlock_.data(), 1, block_.size(), earlierRead_) != block_.size() ||
        std::memcmp(earlierBlock_.data(), block_.data(), block_.size()) != 0;
  }
  if (!file_.append(block_.data(), block_.size(), error)) return false;
  block_.clear();
  return true;
}

bool StagedOutput::finish(std::string& error) {
  if (!flush(error)) return false;
  // An earlier file that is longer matches in every block; a single byte left over makes it
  // differ.
  if (earlierRead_ != nullptr && !earlierDiffers_)
    earlierDiffers_ = std::fgetc(earlierRead_) != EOF;
  closeEarlier();
  finished_ = true;
  return true;
}

std::string StagedOutput::backupName() const { return platform::freeBackupName(file_.path()); }

bool StagedOutput::commit(std::string& error) {
  if (!finished_ && !finish(error)) return false;
  if (earlierExists_ && !earlierDiffers_) {
    file_.discard();
    return true;
  }
  if (earlierExists_) return file_.commitKeepingEarlier(keptAs_, error);
  return file_.commit(error);
}

void StagedOutput::closeEarlier() {
  if (earlierRead_ != nullptr) std::fclose(earlierRead_);
  earlierRead_ = nullptr;
}

}  // namespace speech
