// The folders of a batch: each output folder found or made once, and each input folder
// listed once, for the whole batch.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
  // batch (the batch writes no file into the folders it reads from); `found` tells whether
  // the folder held such a file when it was listed.
  std::string findFileAnyCase(const std::string& folder, const std::string& name, bool& found);

  // Lists `folder` for findFileAnyCase now, unless it is listed already: a batch can list a
  // folder while it waits for other work, rather than have its first lookup list it while
  // the lookups of the other threads wait.
  void list(const std::string& folder);

 private:
  // A folder's files: their names, and each name in lower case to the first such file in byte
  // order.
  struct Listing {
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byLowerCase;
  };
  // The listing of `folder`, made on the first call; mutex_ held.
  const Listing& listingOf(const std::string& folder);

  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> found_;
  std::map<std::string, Listing> listed_;
};

}  // namespace speech
