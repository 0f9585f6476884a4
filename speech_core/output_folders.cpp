#include "speech_core/output_folders.h"

#include "platform/folders.h"

namespace speech {

bool OutputFolders::open(const std::string& parent, const std::string& name, std::string& folder,
                         std::string& error) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto key = std::make_pair(parent, name);
  if (const auto known = found_.find(key); known != found_.end()) {
    folder = known->second;
    return true;
  }
  if (!platform::openOutputFolder(parent, name, folder, error)) return false;
  found_.emplace(key, folder);
  return true;
}

}  // namespace speech
