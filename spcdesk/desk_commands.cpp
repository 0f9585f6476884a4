#include "spcdesk/desk_commands.h"

#include <cstring>

#include "platform/box_text.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/reporter.h"
#include "spcdesk/problems_box.h"
#include "spcdesk/status_picture.h"
#include "speech_core/batch_conversion.h"

namespace spcdesk {
namespace {

using speech::Conversion;

constexpr const char* kDifferingCaption = "Replace or keep?";
// The file that holds the whole list of problems that a box could show only in part.
constexpr const char* kWholeListName = "spcdesk.log";

// Shows the problems one command met in one message box; nothing when there were none. A
// list too long for the box is written whole to kWholeListName in the working folder too,
// and the box says where.
void showProblems(const platform::ReportLog& problems, const platform::WindowHost& host) {
  std::optional<BoxText> box = problemsBox(problems);
  if (!box) return;
  if (!box->wholeList.empty())
    box->text += "\n\n" + platform::writeWholeList(kWholeListName, "spcdesk: " + box->caption,
                                                   box->wholeList);
  host.message(box->caption, box->text, box->icon);
}

// True when `a` and `b` are one folder, however the system spelt them.
bool sameSystemFolder(const platform::SystemFolder& a, const platform::SystemFolder& b) {
  if (a.empty() || b.empty()) return false;
  if (a.systemName() == b.systemName()) return true;
  std::string aPath;
  std::string bPath;
  return a.byteName(aPath) && b.byteName(bPath) && platform::sameFolder(aPath, bPath);
}

// What the Open dialog for `filter` offers: the file the status area names, when it is a
// file of the dialog's kind in the current folder.
std::string offeredName(const DeskState& state, const platform::FileFilter& filter) {
  if (state.pathInModFolder) return "";
  const std::string& path = state.session.pathBuffer;
  if (platform::folderOf(path).empty() &&
      !sameSystemFolder(state.pathFolder, platform::SystemFolder::current()))
    return "";
  return platform::offerableName(filter, path);
}

// Takes in the outcome of `conversion` (nullptr: none) of `input` in the current folder:
// pathBuffer names the last file made, or after a failure `input` again, so that the status
// area shows which file failed. An OPENING not shown yet stays, to turn into the outcome
// once it has been shown.
void convertedFile(DeskState& state, const std::string& input, bool ok,
                   const std::string& pathAfter, Conversion conversion) {
  const bool opening = state.statusState == StatusState::kOpening ||
                       state.statusState == StatusState::kOpeningFailed;
  if (opening)
    state.statusState = ok ? StatusState::kOpening : StatusState::kOpeningFailed;
  else
    state.statusState = ok ? StatusState::kFinished : StatusState::kFailed;
  state.session.pathBuffer = ok ? pathAfter : input;
  state.pathFolder = platform::SystemFolder::current();
  state.pathInModFolder = ok && conversion == speech::textToSpc;
}

// "a.txt" or "a.txt and a.ext": the paths of `files`, or the names of their backups.
std::string fileList(const std::vector<speech::DifferingFile>& files, bool backups) {
  std::string list;
  for (const speech::DifferingFile& file : files)
    list +=
        (list.empty() ? "" : " and ") + (backups ? platform::nameOf(file.backupPath) : file.path);
  return list;
}

// The question about the files of other contents that the conversion of `input` left:
// replace them, keeping them under backup names, or keep them and leave the file
// unconverted; in a batch, also for every other such file.
std::string differingQuestion(const std::string& input,
                              const std::vector<speech::DifferingFile>& files, bool batch) {
  const bool one = files.size() == 1;
  std::string text =
      platform::wrapLine(fileList(files, false) +
                         (one ? " is already there and differs" : " are already there and differ") +
                         " from what SPC to TXT makes of " + input + ".") +
      (one ? "\nIt may hold your edits.\n\n" : "\nThey may hold your edits.\n\n") +
      platform::wrapLine("Replace: write " + std::string(one ? "a fresh one" : "fresh ones") +
                         " and keep yours as " + fileList(files, true) + ".") +
      "\n" +
      platform::wrapLine("Keep: leave yours as " + std::string(one ? "it is" : "they are") + "; " +
                         input + " is not converted.");
  if (batch) text += "\n\nReplace all, Keep all: the same for every other such file of this batch.";
  return text;
}

// What the user answered for every file of a batch that leaves files of other contents.
enum class ForAll { kAsk, kReplace, kKeep };

// Settles a conversion of `input` that failed because files of other contents stood under
// its output names (file.differingFiles): asks whether to replace or keep them, unless
// `forAll` (a batch's; nullptr for one file) already says. Replace converts `input` again,
// keeping the earlier files under backup names; keep turns the error into a note, and the
// file counts as done. A host that cannot ask leaves the error as it is.
void settleDifferingFiles(Conversion conversion, const std::string& input,
                          speech::ConvertedFile& file, const platform::WindowHost& host,
                          ForAll* forAll) {
  if (file.ok || file.differingFiles.empty() || !host.askQuestion) return;
  bool replace = false;
  if (forAll != nullptr && *forAll != ForAll::kAsk) {
    replace = *forAll == ForAll::kReplace;
  } else if (forAll == nullptr) {
    replace =
        host.askQuestion(kDifferingCaption, differingQuestion(input, file.differingFiles, false),
                         {"&Replace", "&Keep"}, 1) == 0;
  } else {
    enum { kReplace, kReplaceAll, kKeep, kKeepAll };
    const std::size_t answer =
        host.askQuestion(kDifferingCaption, differingQuestion(input, file.differingFiles, true),
                         {"&Replace", "Replace &all", "&Keep", "Keep a&ll"}, kKeep);
    replace = answer == kReplace || answer == kReplaceAll;
    if (answer == kReplaceAll) *forAll = ForAll::kReplace;
    if (answer == kKeepAll) *forAll = ForAll::kKeep;
  }
  file.reported = platform::ReportLog(platform::ReportLog::Events::kKept);
  if (replace) {
    speech::SpeechSession session;
    session.earlierFiles = speech::EarlierFiles::kReplace;
    session.pathBuffer = input;
    file.ok = conversion(session, file.reported);
    file.pathAfter = session.pathBuffer;
    file.differingFiles = std::move(session.differingFiles);
    return;
  }
  const bool one = file.differingFiles.size() == 1;
  file.reported.note(input +
                     ": not converted, as you chose: " + fileList(file.differingFiles, false) +
                     (one ? " is left as it is" : " are left as they are"));
  file.ok = true;
}

// Converts `input`, a file of the current folder or a path from it, as the file command.
void convertOneFile(DeskState& state, const std::string& input, Conversion conversion,
                    const platform::WindowHost& host, platform::ReportLog& problems) {
  state.session.pathBuffer = input;
  state.statusState = StatusState::kOpening;
  speech::ConvertedFile file;
  file.ok = conversion(state.session, file.reported);
  file.pathAfter = state.session.pathBuffer;
  file.differingFiles = state.session.differingFiles;
  settleDifferingFiles(conversion, input, file, host, nullptr);
  convertedFile(state, input, file.ok, file.pathAfter, conversion);
  file.reported.passOn(problems);
}

// The File commands: the file chosen in the Open dialog, by its byte path, or by its name
// inside its folder where the folder has no byte name. A file that cannot be reached so is
// refused in the problems box, and the status stays.
void convertChosenFile(DeskState& state, const platform::WindowHost& host,
                       const platform::FileFilter& filter, Conversion conversion) {
  if (!host.chooseFile) return;
  const std::optional<platform::ChosenFile> chosen =
      host.chooseFile(filter, offeredName(state, filter));
  if (!chosen) return;
  platform::ReportLog problems;
  if (!chosen->problem.empty()) {
    problems.error(chosen->problem);
  } else if (!chosen->path.empty()) {
    convertOneFile(state, chosen->path, conversion, host, problems);
  } else {
    const platform::FolderVisit visit(chosen->folder);
    if (visit.entered())
      convertOneFile(state, chosen->name, conversion, host, problems);
    else
      problems.error(chosen->folder.shown() + ": cannot enter the folder: " + visit.reason() +
                     "; " + chosen->name + " was not converted");
  }
  showProblems(problems, host);
}

// One batch: its files converted in order on all cores, each shown in the status area as
// it comes, what they reported gathered for one problems box. When a file failed, the
// status ends on the last one that did.
class BatchRun {
 public:
  BatchRun(DeskState& state, const platform::WindowHost& host) : state_(state), host_(host) {
    state_.statusState = StatusState::kOpening;
  }

  // Converts `names`, files of the current folder or paths from it.
  void convert(Conversion conversion, const std::vector<std::string>& names) {
    speech::convertInOrder(conversion, names, {}, [&](std::size_t i, speech::ConvertedFile& file) {
      settleDifferingFiles(conversion, names[i], file, host_, &forAll_);
      file.reported.passOn(problems_);
      finished(names[i], file.ok, file.pathAfter, conversion);
    });
  }

  // `path` is not converted, for `problem`.
  void refuse(const std::string& path, const std::string& problem) {
    problems_.error(problem);
    finished(path, false, path, nullptr);
  }

  void finish() {
    if (!lastFailed_.empty() && state_.statusState != StatusState::kFailed) {
      state_.session.pathBuffer = lastFailed_;
      state_.pathFolder = lastFailedFolder_;
      state_.pathInModFolder = false;
      state_.statusState = StatusState::kFailed;
      showStatus(state_, host_);
    }
    showProblems(problems_, host_);
  }

 private:
  void finished(const std::string& path, bool ok, const std::string& pathAfter,
                Conversion conversion) {
    convertedFile(state_, path, ok, pathAfter, conversion);
    if (!ok) {
      lastFailed_ = path;
      lastFailedFolder_ = state_.pathFolder;
    }
    showStatus(state_, host_);
  }

  DeskState& state_;
  const platform::WindowHost& host_;
  platform::ReportLog problems_;
  std::string lastFailed_;
  platform::SystemFolder lastFailedFolder_;  // the folder that lastFailed_ counts from
  ForAll forAll_ = ForAll::kAsk;
};

// Converts every file of the current folder that matches `pattern`.
void convertAll(DeskState& state, const platform::WindowHost& host, const std::string& pattern,
                Conversion conversion) {
  std::vector<std::string> names;
  int errorNumber = 0;
  const bool searched = platform::searchFolder("", pattern, names, errorNumber);
  if (!searched || names.empty()) {
    std::string text = "No " + pattern + " file in " + platform::shownCurrentFolder();
    if (!searched) text += ": " + std::string(std::strerror(errorNumber));
    host.message("Nothing to convert",
                 platform::wrapLine(text) +
                     "\n\nThe batch commands convert the files of the folder " +
                     (state.chosenFolder.empty() ? "the program was started in."
                                                 : "chosen with File > Open Folder."),
                 platform::MessageIcon::kExclamation);
    return;
  }
  BatchRun run(state, host);
  run.convert(conversion, names);
  run.finish();
}

// File > Open Folder: the folder chosen becomes the current folder and shows in the title.
void openFolder(DeskState& state, const platform::WindowHost& host) {
  if (!host.chooseFolder) return;
  const std::optional<platform::SystemFolder> chosen =
      host.chooseFolder("Folder of the batch commands", state.chosenFolder);
  if (!chosen) return;
  std::string reason;
  if (!platform::enterFolder(*chosen, reason)) {
    host.message("Open Folder",
                 platform::wrapLine("Cannot enter the folder " + chosen->shown() + ": " + reason) +
                     "\n\n" +
                     platform::wrapLine("The batch commands still convert the files of " +
                                        platform::shownCurrentFolder() + "."),
                 platform::MessageIcon::kError);
    return;
  }
  state.chosenFolder = *chosen;
  if (host.setTitle) host.setTitle(std::string(kWindowTitle) + " - " + chosen->shown());
}

// The conversion that a file's name asks for: nullptr for a name of another kind.
Conversion conversionByName(const std::string& path) {
  const std::string name = platform::nameOf(path);
  if (platform::matchesPattern("*.spc", name)) return speech::spcToText;
  if (platform::matchesPattern("*.txt", name)) return speech::textToSpc;
  return nullptr;
}

// One file of a list, with the conversion it takes (nullptr: refused for `problem`). A
// folder's files are named as a batch names them, bare, and converted inside `folder`.
struct ListedFile {
  std::string path;
  Conversion conversion = nullptr;
  std::string problem;
  std::string folder;
};

// The files that `paths` name, a folder standing for its *.spc files, in order.
std::vector<ListedFile> listFiles(const std::vector<std::string>& paths) {
  std::vector<ListedFile> files;
  for (const std::string& path : paths) {
    if (!platform::isFolder(path)) {
      Conversion conversion = conversionByName(path);
      files.push_back({path, conversion,
                       conversion ? ""
                                  : path + ": neither an SPC file (.spc) nor a speech text (.txt); "
                                           "it was left as it is",
                       ""});
      continue;
    }
    std::vector<std::string> names;
    int errorNumber = 0;
    if (!platform::searchFolder(path, "*.spc", names, errorNumber)) {
      files.push_back({path, nullptr,
                       path + ": cannot read the folder: " + std::strerror(errorNumber) +
                           "; no file of it was converted",
                       ""});
    } else if (names.empty()) {
      files.push_back({path, nullptr,
                       path + ": no *.spc file in this folder; of a folder only its SPC files are "
                              "converted (SPC to TXT)",
                       ""});
    }
    for (const std::string& name : names) files.push_back({name, speech::spcToText, "", path});
  }
  return files;
}

}  // namespace

void convertFiles(DeskState& state, const std::vector<std::string>& paths,
                  const platform::WindowHost& host) {
  const std::vector<ListedFile> files = listFiles(paths);
  if (files.empty()) return;
  BatchRun run(state, host);
  // The files in runs of one conversion and folder, each run converted on all cores.
  for (std::size_t start = 0, end = 0; start < files.size(); start = end) {
    const ListedFile& first = files[start];
    if (!first.conversion) {
      run.refuse(first.path, first.problem);
      end = start + 1;
      continue;
    }
    std::vector<std::string> names;
    for (end = start; end < files.size() && files[end].conversion == first.conversion &&
                      files[end].folder == first.folder;
         ++end)
      names.push_back(files[end].path);
    if (first.folder.empty()) {
      run.convert(first.conversion, names);
      continue;
    }
    // A folder's files as a batch in that folder converts them.
    const platform::SystemFolder folder = platform::SystemFolder::at(first.folder);
    const platform::FolderVisit visit(folder);
    if (!visit.entered()) {
      run.refuse(first.folder, first.folder + ": cannot enter the folder: " + visit.reason() +
                                   "; no file of it was converted");
      continue;
    }
    run.convert(first.conversion, names);
  }
  run.finish();
}

void convertPendingFiles(DeskState& state, const platform::WindowHost& host) {
  if (state.pendingFiles.empty()) return;
  const std::vector<std::string> paths = std::move(state.pendingFiles);
  state.pendingFiles.clear();
  convertFiles(state, paths, host);
}

std::vector<platform::Menu> deskMenus() {
  return {
      {"&File",
       {{"&SPC to TXT", kCommandSpcToText},
        {"&TXT to SPC", kCommandTextToSpc},
        {"E&xit", kCommandExit},
        {"&Open Folder...", kCommandOpenFolder}}},
      {"&Batch",
       {{"&SPC to TXT(All Files)", kCommandAllSpcToText},
        {"&TXT to SPC(All Files)", kCommandAllTextToSpc}}},
  };
}

void showStatus(DeskState& state, const platform::WindowHost& host) {
  host.picture(paintStatus(state));
  statusShown(state);
}

void runCommand(DeskState& state, int command, const platform::WindowHost& host) {
  switch (command) {
    case kCommandSpcToText:
      convertChosenFile(state, host, {"Speech Files (*.spc)", "*.spc"}, speech::spcToText);
      break;
    case kCommandTextToSpc:
      convertChosenFile(state, host, {"Speech Files (*.txt)", "*.txt"}, speech::textToSpc);
      break;
    case kCommandExit:
      if (host.close) host.close();
      break;
    case kCommandAllSpcToText:
      convertAll(state, host, "*.spc", speech::spcToText);
      break;
    case kCommandAllTextToSpc:
      convertAll(state, host, "*.txt", speech::textToSpc);
      break;
    case kCommandOpenFolder:
      openFolder(state, host);
      break;
    default:
      break;
  }
}

}  // namespace spcdesk
