#include "speech_core/staged_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace speech {
namespace {

// The first of path.bak, path.bak2, path.bak3, ... that names nothing yet. A name that
// cannot even be looked at is taken as it is: renaming to it fails in the same way.
std::string freeBackupName(const std::string& path) {
  std::string name = path + ".bak";
  for (int n = 2;; ++n) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(name, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
      return name;
    name = path + ".bak" + std::to_string(n);
  }
}

}  // namespace

StagedOutput::~StagedOutput() { closeEarlier(); }

bool StagedOutput::open(std::size_t expectedSize, std::string& error) {
  block_.reserve(std::min(expectedSize, kBlockSize) + 4096);
  if (earlier_ == EarlierFile::kKeep) {
    std::error_code ignored;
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
  if (earlierRead_ != nullptr && !earlierDiffers_)
    earlierDiffers_ = std::fgetc(earlierRead_) != EOF;
  closeEarlier();
  finished_ = true;
  return true;
}

std::string StagedOutput::backupName() const { return freeBackupName(file_.path()); }

bool StagedOutput::commit(std::string& error) {
  if (!finished_ && !finish(error)) return false;
  const std::string& path = file_.path();
  if (earlierExists_ && !earlierDiffers_) {
    file_.discard();
    return true;
  }
  if (earlierExists_) {
    keptAs_ = backupName();
    if (std::rename(path.c_str(), keptAs_.c_str()) != 0) {
      error = path + ": cannot keep the earlier file as " + platform::nameOf(keptAs_) + ": " +
              std::strerror(errno);
      keptAs_.clear();
      file_.discard();
      return false;
    }
  }
  if (file_.commit(error)) return true;
  if (!keptAs_.empty() && std::rename(keptAs_.c_str(), path.c_str()) == 0) keptAs_.clear();
  return false;
}

void StagedOutput::closeEarlier() {
  if (earlierRead_ != nullptr) std::fclose(earlierRead_);
  earlierRead_ = nullptr;
}

}  // namespace speech
