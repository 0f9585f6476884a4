// Where the joiner's output files go: one at a time, each begun under its name, given its
// bytes in blocks, and then either committed whole or discarded.
#pragma once

#include <string>
#include <string_view>

namespace joiner {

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
};

}  // namespace joiner
