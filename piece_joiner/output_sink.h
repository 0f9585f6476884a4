// Where the joiner's output files go: one at a time, each begun under its name, given its
// bytes in blocks, and then either committed whole or discarded; and what stood under
// their names before the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace joiner {

// What a run does where an output's name is taken by a file of other contents (an edit of
// the translator's, or a file of an earlier run).
enum class EarlierFiles {
  kLeave,    // that file is left as it is, and the output is not written: an error
  kReplace,  // that file is kept under a backup name and the output takes its place
};

class OutputSink {
 public:
  virtual ~OutputSink() = default;

  // How messages name the output `name`: "<path>" in "<path>: <reason>".
  virtual std::string pathOf(std::string_view name) const = 0;

  // Begins the output `name`, a plain file name (platform::fileNameProblem finds nothing
  // wrong with it), while no other output is open. A committed output of the same name is
  // replaced when this one is committed. False, with `error` as "<path>: <reason>", when it
  // cannot be begun; it is not open then.
  virtual bool open(std::string_view name, std::string& error) = 0;

  // Appends `bytes` to the open output. False, with `error`, when they cannot be kept; the
  // output is then discarded.
  virtual bool append(std::string_view bytes, std::string& error) = 0;

  // The open output is complete: it takes its place under its name. False, with `error`,
  // when it cannot; nothing of it is left then.
  virtual bool commit(std::string& error) = 0;

  // The open output is incomplete: nothing of it is left.
  virtual void discard() = 0;

  // What stands under the output name `name`, before an output of that name is begun.
  enum class Earlier {
    kNone,        // no file (something that is not a file makes the commit fail instead)
    kFile,        // a file; its bytes are in `bytes`
    kUnreadable,  // a file that cannot be read; `error` says why
  };
  // A sink that holds nothing before the run has no earlier files.
  virtual Earlier earlier(std::string_view /*name*/, std::string& /*bytes*/,
                          std::string& /*error*/) const {
    return Earlier::kNone;
  }

  // As commit(), but the file that earlier() found under the name is kept under a backup
  // name, which `keptAs` gets (as messages name it).
  virtual bool commitKeepingEarlier(std::string& keptAs, std::string& error) {
    keptAs.clear();
    return commit(error);
  }

  // The names of the speech text files (*.txt) that stand where the outputs go, in byte order.
  virtual std::vector<std::string> fileNames() const { return {}; }
};

}  // namespace joiner
