// The output folders of a batch, each found or made once for the whole batch.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace speech {

class OutputFolders {
 public:
  // As platform::openOutputFolder(parent, name, folder, error), but once for each parent
  // and name: later calls, from any thread, get the folder the first one found. A failure
  // is not kept; the next call tries again.
  bool open(const std::string& parent, const std::string& name, std::string& folder,
            std::string& error);

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> found_;
};

}  // namespace speech
