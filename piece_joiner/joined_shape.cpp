#include "piece_joiner/joined_shape.h"

#include "platform/names.h"
#include "speech_core/speech_format.h"

namespace joiner {
namespace {

// A marker line "[:::::]<label>[:::::]", or the start of one when `closed` is false.
std::string markerLine(std::string_view label, bool closed = true) {
  return std::string(speech::kMarker) + std::string(label) +
         (closed ? std::string(speech::kMarker) : std::string());
}

const std::string kStart = markerLine(speech::kSpeechStart);
const std::string kFileName = markerLine(speech::kFileNameLabel.substr(0, 9), false);
const std::string kHeader = markerLine(speech::kHeaderLabel, false);
const std::string kLineCount = markerLine(speech::kLineCountLabel, false);
const std::string kFinish = markerLine(speech::kSpeechFinish);
const std::string kUnknownMixed = markerLine(speech::kUnknownDataMixed);
const std::string kUnknownUpper = markerLine(speech::kUnknownDataUpper);

// The file's lines one after the other, each without its line end.
class Lines {
 public:
  explicit Lines(std::string_view file) : file_(file) {}

  // Moves to the next line; false at the end of the file.
  bool next() {
    if (next_ > file_.size() || (next_ == file_.size() && started_)) return false;
    start_ = next_;
    started_ = true;
    // The line end: a plain loop, as find_first_of calls memchr once for every byte.
    std::size_t end = start_;
    while (end < file_.size() && file_[end] != '\n' && file_[end] != '\r') ++end;
    if (end == file_.size()) {
      line_ = file_.substr(start_);
      next_ = file_.size() + 1;
      return true;
    }
    line_ = file_.substr(start_, end - start_);
    next_ = end + (file_[end] == '\r' && end + 1 < file_.size() && file_[end + 1] == '\n' ? 2 : 1);
    return true;
  }
  std::string_view line() const { return line_; }
  std::size_t start() const { return start_; }
  // Where the line behind this one starts (the file's size at its end).
  std::size_t end() const { return std::min(next_, file_.size()); }

 private:
  std::string_view file_;
  std::size_t start_ = 0;
  std::size_t next_ = 0;
  bool started_ = false;
  std::string_view line_;
};

std::string quoted(std::string_view line) {
  return "\"" + platform::printableName(line, 60) + "\"";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The line begins with `label` and a digit.
bool valueLine(std::string_view line, std::string_view label) {
  return line.starts_with(label) && line.size() > label.size() && isDigit(line[label.size()]);
}

}  // namespace

std::optional<ShapeFault> findShapeFault(std::string_view file) {
  Lines lines(file);
  const auto fault = [](std::size_t at, std::string reason) {
    return std::optional<ShapeFault>{ShapeFault{at, std::move(reason)}};
  };
  const auto endsEarly = [&](std::string_view what) {
    return fault(file.size(), "the file ends before its " + std::string(what) + " line");
  };

  if (!lines.next()) return endsEarly("\"Speech START\"");
  if (lines.line() != kStart)
    return fault(lines.start(), "the file does not begin with its start line \"" +
                                    std::string(kStart) + "\": its first line reads " +
                                    quoted(lines.line()));
  if (!lines.next()) return endsEarly("FILENAME");
  // The walk took this line for the FILENAME line by its first bytes: its label must be whole.
  if (!lines.line().starts_with(kFileName))
    return fault(lines.start(), "this line should be the FILENAME line \"" +
                                    std::string(kFileName) + " <name>[:::::]\", but reads " +
                                    quoted(lines.line()));
  const struct {
    std::string_view label, name;
  } values[] = {{kHeader, "HEADER"}, {kLineCount, "LINECOUNT"}};
  for (const auto& value : values) {
    if (!lines.next()) return endsEarly(value.name);
    if (!valueLine(lines.line(), value.label))
      return fault(lines.start(), "this line should be the " + std::string(value.name) +
                                      " line \"" + std::string(value.label) +
                                      "<number>[:::::]\", but reads " + quoted(lines.line()));
  }

  bool records = false;
  bool unknownData = false;
  const auto endsWithoutFinish = [&] {
    return fault(lines.start(),
                 "the file ends without its \"Speech FINISH\" line; its last line reads " +
                     quoted(lines.line()));
  };
  while (lines.next()) {
    const std::string_view line = lines.line();
    // A last line out of place is most likely a file cut short.
    const bool last = lines.end() == file.size() && !line.starts_with(kFinish);
    if (line.starts_with(kFinish)) {
      const std::size_t behind = lines.start() + kFinish.size();
      const std::size_t text = file.find_first_not_of(" \t\r\n", behind);
      if (text == std::string_view::npos) return std::nullopt;
      Lines rest = lines;  // the line that holds that text
      while (rest.end() <= text && rest.next()) {
      }
      return fault(rest.start(),
                   "text stands behind the \"Speech FINISH\" line, which ends the file: " +
                       quoted(rest.line()));
    }
    if (line == kUnknownMixed || line == kUnknownUpper) {
      if (unknownData)
        return fault(lines.start(), "the unknown data line comes a second time: " + quoted(line));
      unknownData = true;
      continue;
    }
    if (unknownData && last) return endsWithoutFinish();
    if (unknownData)
      return fault(lines.start(),
                   "only the \"Speech FINISH\" line may follow the unknown data line; this line "
                   "reads " +
                       quoted(line));
    if (line.starts_with(speech::kLineTag)) {
      records = true;
      continue;
    }
    if (line.starts_with(speech::kMarker) && last) return endsWithoutFinish();
    if (line.starts_with(speech::kMarker))
      return fault(lines.start(),
                   "the marker line " + quoted(line) + " does not belong among the records");
    if (!records)
      return fault(lines.start(), quoted(line) + " stands where the first record line (\"" +
                                      std::string(speech::kLineTag) + "0001]...\") belongs");
  }
  return endsWithoutFinish();
}

}  // namespace joiner
