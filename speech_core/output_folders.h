// The folders of a batch: each output folder found or made once, and each input folder
// listed once, for the whole batch.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace speech {

class OutputFolders {
 public:
  // As platform::openOutputFolder(parent, name, folder, error), but once for each parent
  // and name: later calls, from any thread, get the folder the first one found. A failure
  // is not kept; the next call tries again.
  bool open(const std::string& parent, const std::string& name, std::string& folder,
            std::string& error);

  // As platform::findFileAnyCase(folder, name), from one listing of `folder` for the whole
  // batch (the batch writes no file into the folders it reads from).
  std::string findFileAnyCase(const std::string& folder, const std::string& name);

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> found_;
  // For each folder listed: its files' names in lower case, each to the first in byte order.
  std::map<std::string, std::unordered_map<std::string, std::string>> listed_;
};

}  // namespace speech
