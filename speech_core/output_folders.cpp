/*
 * Keeps the answers of folder openings and folder searches in two maps, so that repeated requests
 * need no new file system call. One mutex guards both maps and stays held during the platform
 * calls: a second thread that asks for the same folder waits, then finds the stored answer.
 */
#include "speech_core/output_folders.h"

#include <vector>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/names.h"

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

std::string OutputFolders::findFileAnyCase(const std::string& folder, const std::string& name,
                                           bool& found) {
  const std::string exact = platform::joinPath(folder, name);
  const std::lock_guard<std::mutex> lock(mutex_);
  const Listing& files = listingOf(folder);
  found = true;
  // An exact match goes first: with "A.txt" and "a.txt" both listed, a request for "a.txt" must
  // not get "A.txt" from the folded names.
  if (files.names.count(name) > 0) return exact;
  const auto match = files.byLowerCase.find(platform::foldedName(name));
  found = match != files.byLowerCase.end();
  return found ? platform::joinPath(folder, match->second) : exact;
}

void OutputFolders::list(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(mutex_);
  listingOf(folder);
}

const OutputFolders::Listing& OutputFolders::listingOf(const std::string& folder) {
  auto listing = listed_.find(folder);
  if (listing != listed_.end()) return listing->second;
  std::vector<std::string> names;
  int errorNumber = 0;
  platform::searchFolder(folder, "*", names, errorNumber);
  listing = listed_.emplace(folder, Listing()).first;
  for (const std::string& file : names) {
    listing->second.names.insert(file);
    // emplace leaves an existing key alone, so of names that fold alike the first one listed
    // stays.
    listing->second.byLowerCase.emplace(platform::foldedName(file), file);
  }
  return listing->second;
}

}  // namespace speech
