#include "speech_core/batch_conversion.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/command_line.h"
#include "platform/console_printer.h"
#include "platform/folders.h"
#include "platform/names.h"

namespace speech {
namespace {

// Files converted at most this far ahead of the one passed on last, to bound what is held.
constexpr std::size_t kAhead = 1024;

// The indexes of `names` in groups that may run side by side: names alike without regard
// to ASCII case or their last three characters share a group. Groups in the order of their
// first index, each in increasing order.
std::vector<std::vector<std::size_t>> groupsOf(const std::vector<std::string>& names) {
  std::vector<std::vector<std::size_t>> groups;
  std::map<std::string, std::size_t> groupOfKey;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string key = platform::foldedName(std::string_view(names[i]).substr(
        0, names[i].size() - std::min<std::size_t>(3, names[i].size())));
    const auto [at, isNew] = groupOfKey.emplace(key, groups.size());
    if (isNew) groups.emplace_back();
    groups[at->second].push_back(i);
  }
  return groups;
}

// A session of the batch: one per thread.
speech::SpeechSession batchSession(const ConversionSettings& settings,
                                   speech::OutputFolders& folders) {
  speech::SpeechSession session;
  static_cast<ConversionSettings&>(session) = settings;
  session.outputFolders = &folders;
  return session;
}

// Converts `name` in `session` into `file`.
void convertOne(Conversion conversion, speech::SpeechSession& session, const std::string& name,
                ConvertedFile& file) {
  session.pathBuffer = name;
  file.ok = conversion(session, file.reported);
  file.pathAfter = session.pathBuffer;
  file.differingFiles = std::move(session.differingFiles);
  session.differingFiles.clear();
}

// The batch's shared state, guarded by `mutex`. Each side is woken only when the other
// waits for what just came: the calling thread once file `passedOn` is converted and
// `wakeAt` files in all (or workers wait for room), workers when there is room again ahead
// of the files passed on.
struct Batch {
  std::mutex mutex;
  std::condition_variable resultsCame, roomMade;
  std::vector<std::unique_ptr<ConvertedFile>> results;
  std::size_t converted = 0;  // results stored so far
  std::size_t nextGroup = 0;
  std::size_t passedOn = 0;        // files delivered so far
  std::size_t wakeAt = 0;          // the calling thread waits for this many results
  std::size_t workersWaiting = 0;  // workers waiting for room

  // Workers that wait for room wait for the calling thread: it goes on with what it has.
  bool callingThreadMayGo() const {
    return results[passedOn] != nullptr && (converted >= wakeAt || workersWaiting > 0);
  }

  // Stores the result of file `index`; wakes the calling thread when it waits for it.
  void store(std::size_t index, std::unique_ptr<ConvertedFile> file) {
    results[index] = std::move(file);
    ++converted;
    if (callingThreadMayGo()) resultsCame.notify_one();
  }
};

// The calling thread passes files on in runs of up to this many, to be woken less often.
constexpr std::size_t kRun = 32;

}  // namespace

void convertInOrder(Conversion conversion, const std::vector<std::string>& names,
                    const ConversionSettings& settings,
                    const std::function<void(std::size_t index, ConvertedFile& file)>& deliver) {
  const std::vector<std::vector<std::size_t>> groups = groupsOf(names);
  speech::OutputFolders folders;
  const std::size_t threadCount =
      std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), groups.size());
  if (threadCount <= 1) {  // one file or one core: each file is passed on as it is converted
    speech::SpeechSession session = batchSession(settings, folders);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ConvertedFile file;
      convertOne(conversion, session, names[i], file);
      deliver(i, file);
    }
    return;
  }

  Batch batch;
  batch.results.resize(names.size());

  auto work = [&] {
    speech::SpeechSession session = batchSession(settings, folders);
    std::unique_ptr<ConvertedFile> last;  // the group's last result, stored with the next take
    std::size_t lastIndex = 0;
    for (;;) {
      std::size_t group;
      {
        std::unique_lock<std::mutex> lock(batch.mutex);
        if (last) batch.store(lastIndex, std::move(last));
        if (batch.nextGroup == groups.size()) return;
        group = batch.nextGroup++;
        if (groups[group].front() >= batch.passedOn + kAhead) {
          ++batch.workersWaiting;
          if (batch.callingThreadMayGo()) batch.resultsCame.notify_one();
          batch.roomMade.wait(lock,
                              [&] { return groups[group].front() < batch.passedOn + kAhead; });
          --batch.workersWaiting;
        }
      }
      for (std::size_t index : groups[group]) {
        if (last) {
          const std::lock_guard<std::mutex> lock(batch.mutex);
          batch.store(lastIndex, std::move(last));
        }
        last = std::make_unique<ConvertedFile>();
        lastIndex = index;
        convertOne(conversion, session, names[index], *last);
      }
    }
  };

  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < threadCount; ++t) threads.emplace_back(work);

  // Takes every result that is ready in order at once, then passes them on unlocked.
  std::vector<std::unique_ptr<ConvertedFile>> ready;
  for (std::size_t next = 0; next < names.size();) {
    {
      std::unique_lock<std::mutex> lock(batch.mutex);
      batch.passedOn = next;
      if (batch.workersWaiting > 0) batch.roomMade.notify_all();
      batch.wakeAt = std::min(batch.converted + kRun, names.size());
      batch.resultsCame.wait(lock, [&] { return batch.callingThreadMayGo(); });
      for (std::size_t i = next; i < names.size() && batch.results[i] != nullptr; ++i)
        ready.push_back(std::move(batch.results[i]));
    }
    for (std::unique_ptr<ConvertedFile>& file : ready) deliver(next++, *file);
    ready.clear();
  }
  for (std::thread& thread : threads) thread.join();
}

void convertFiles(Conversion conversion, const std::vector<std::string>& names,
                  platform::Reporter& report, const ConversionSettings& settings) {
  convertInOrder(conversion, names, settings, [&](std::size_t i, ConvertedFile& file) {
    report.fileStarted(i, names.size(), names[i]);
    file.reported.passOn(report);
    report.fileFinished(file.ok);
  });
}

void convertFolder(Conversion conversion, const std::string& pattern, const std::string& shownName,
                   platform::Reporter& report, const ConversionSettings& settings) {
  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder("", pattern, names, errorNumber))
    report.error(shownName +
                 ": the folder cannot be read: " + std::string(std::strerror(errorNumber)));
  else if (names.empty())
    report.error(shownName + ": no " + pattern + " file in the folder");
  else
    convertFiles(conversion, names, report, settings);
}

ConversionSettings settingsOf(const platform::CommandLine& line) {
  ConversionSettings settings;
  settings.writeNothing = line.has("--check");
  if (line.has(kReplaceOption)) settings.earlierFiles = EarlierFiles::kReplace;
  settings.originalFolder = line.value(kOriginalOption);
  settings.asWritten = line.has(kAsWrittenOption);
  settings.charset = line.value(kCharsetOption);
  return settings;
}

int runBatchCommand(std::string_view program, const BatchCommand& command, std::FILE* err) {
  platform::BatchPrinter report(program, err, platform::showsProgress(err, command.quiet));
  ConversionSettings settings = command.settings;
  if (!settings.originalFolder.empty()) {
    std::error_code ignored;
    const std::filesystem::path absolute =
        std::filesystem::absolute(settings.originalFolder, ignored);
    if (!absolute.empty()) settings.originalFolder = absolute.string();
  }
  if (command.folderPattern.empty()) {
    convertFiles(command.conversion, command.arguments, report, settings);
  } else {
    const std::string folder = command.arguments.empty() ? "." : command.arguments[0];
    if (!platform::enterFolder(program, folder, err)) return platform::kExitFailed;
    convertFolder(command.conversion, command.folderPattern, folder, report, settings);
  }
  return report.summary();
}

}  // namespace speech
