/*
 * Gathers an output file in memory and hands it to the sink only once it is whole. startOutput()
 * names and opens it, deliverText() adds ranges of the current text, and closeOutput() checks the
 * shape, compares the result with what the folder holds and commits it; abandonOutput() and
 * failures drop it instead. state.output steers all of this: only kWriting gathers, and leaving
 * that state goes with one fileFinished() for the file. state.names outlives the single file, so
 * that repeated names are caught and reportEarlierFiles() can tell the run's files from older
 * ones.
 */
#include "piece_joiner/run_outputs.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "piece_joiner/joined_shape.h"
#include "piece_joiner/piece_format.h"
#include "platform/names.h"

namespace joiner {
namespace {

// The part of `name` behind its last "/" or "\": a full path's file name. Only its last
// bytes are looked at, one more than a file name can have: the time it takes does not
// grow with the name, and a longer part is refused as too long whatever it holds.
std::string_view lastPathPart(std::string_view name) {
  // With a limit of 255, a folder path and a name of 255 bytes leave the last 256 bytes: the
  // separator and the whole name. Without the extra byte, a name of 256 bytes would be cut to 255
  // and look acceptable.
  const std::size_t tail = std::min(name.size(), platform::kMaxFileNameSize + 1);
  const std::string_view last = name.substr(name.size() - tail);
  const std::size_t separator = last.find_last_of("/\\");
  // A name that ends with a separator gives an empty part.
  return separator == std::string_view::npos ? last : last.substr(separator + 1);
}

// The open output file is not written: `message`, and the file's end.
void notWritten(RunState& state, platform::Reporter& reporter, const std::string& message) {
  // Later deliverText() calls for this file now add nothing, and closeOutput() and abandonOutput()
  // return at once, so its end is reported one time only.
  state.output = OutputState::kDropping;
  state.fileBytes.clear();
  reporter.error(message);
  reporter.fileFinished(false);
}

// How to get the joined file where an earlier one is left in its place.
constexpr std::string_view kFreshFile =
    "it is left as it is and the joined file is not written; to get the joined file, run "
    "txtmerge again with --replace (which keeps the file there as a .bak file) or move that "
    "file away first";

// The message that leaves the earlier file of other contents (or of contents that
// cannot be read, for `why`) under the open output's name, or nothing when the output
// may take its place.
std::optional<std::string> earlierFileLeft(const RunState& state, OutputSink::Earlier earlier,
                                           const std::string& why) {
  // This covers the unreadable file too: it is replaced without having been compared.
  if (state.earlier == EarlierFiles::kReplace) return std::nullopt;
  if (earlier == OutputSink::Earlier::kUnreadable)
    return state.outputPath + ": the file there cannot be read (" + why +
           "), so it cannot be compared with the joined file; " + std::string(kFreshFile);
  return state.outputPath +
         ": the file there holds other contents than the file joined now (your edits?); " +
         std::string(kFreshFile);
}

}  // namespace

void deliverText(RunState& state, platform::Reporter& reporter, std::string_view text,
                 std::size_t from, std::size_t to) {
  // An empty range must not reach the holding case, where it would set heldFrom without any bytes
  // to go with it.
  if (from >= to) return;
  switch (state.output) {
    case OutputState::kWriting:
      try {
        // The bytes carried over from the piece before stand at places of their own.
        const auto gather = [&](std::size_t begin, std::size_t end) {
          if (begin >= end) return;
          // The place is recorded before the append, while the size is still the file offset where
          // these bytes will start.
          state.places.add(state.fileBytes.size(), state.lines.at(begin));
          state.fileBytes.append(text.substr(begin, end - begin));
        };
        // The clamp keeps the split inside the range. With 5 carried bytes, the range 0 to 20
        // becomes 0 to 5 and 5 to 20; the range 8 to 20 gives an empty first part and 8 to 20.
        const std::size_t split = std::clamp(state.carrySize, from, to);
        gather(from, split);
        gather(split, to);
      } catch (const std::bad_alloc&) {
        notWritten(state, reporter,
                   state.outputPath + ": not enough memory to hold it; that file is left out");
        // Clearing the string keeps its capacity, so the memory that ran short is asked back here
        // for the rest of the run.
        state.fileBytes.shrink_to_fit();
      }
      break;
    case OutputState::kHolding:
      // Set only with the first held bytes, so it goes on naming the piece where they began.
      if (state.heldBytes.empty()) state.heldFrom = state.pieceName;
      state.heldBytes.append(text.substr(from, to - from));
      break;
    case OutputState::kDropping:
      break;
  }
}

void startOutput(RunState& state, platform::Reporter& reporter, std::string_view name,
                 std::size_t offset, const PiecePlace& place) {
  state.output = OutputState::kDropping;  // until the file is begun
  std::string held;
  // The swap empties heldBytes before any early return, so a refused first file cannot pass them
  // on to the next one.
  held.swap(state.heldBytes);  // they belong to this file, whatever becomes of it

  const std::string_view fileName = lastPathPart(name);
  // Checked before fileStarted(): a refused name uses up no file index and needs no
  // fileFinished().
  if (!platform::fileNameProblem(fileName).empty()) {
    reporter.error(state.pieceName + ": offset " + std::to_string(offset) +
                   ": the FILENAME line names \"" + platform::printableName(name) +
                   "\", which is not a plain file name; that file is left out");
    return;
  }
  state.outputName.replace(kOutputNameOffset, std::string::npos, fileName);
  reporter.fileStarted(state.filesStarted++, 0, state.outputName);
  state.outputFile = fileName;
  state.outputPath = state.outputs.pathOf(fileName);

  // try_emplace() leaves an existing entry alone, so the first line's place and spelling stay for
  // the message. "A.txt" after "a.txt" finds the same key.
  const auto [named, first] = state.names.try_emplace(platform::foldedName(fileName),
                                                      NamedOutput{place, std::string(fileName)});
  if (!first) {
    const NamedOutput& earlier = named->second;
    reporter.error(state.outputPath + ": a second FILENAME line names this file (" +
                   describe(place) + "; the first: " + describe(earlier.fileNameLine) + "); " +
                   (earlier.written ? "the first file is kept and this one is not written"
                                    : "neither the first file nor this one is written") +
                   "; correct the FILENAME line of the one that is misnamed and run again");
    // fileStarted() was already called for this name, so its end is reported here.
    reporter.fileFinished(false);
    return;
  }

  state.fileBytes = std::move(held);
  // Held bytes get no entry in places, so only offsets from shapeFrom on may be looked up there.
  state.shapeFrom = state.fileBytes.size();
  state.places.clear();
  state.output = OutputState::kWriting;
  if (state.shapeFrom > 0)
    reporter.warning(state.outputPath + ": the " + std::to_string(state.shapeFrom) +
                     " bytes in front of the first speech text in the pieces (from the start of " +
                     state.heldFrom +
                     " on) are kept at the start of this file; take them out "
                     "unless they belong there");
}

void closeOutput(RunState& state, platform::Reporter& reporter) {
  if (state.output != OutputState::kWriting) return;
  const std::string_view file = state.fileBytes;
  if (const std::optional<ShapeFault> fault = findShapeFault(file.substr(state.shapeFrom))) {
    // The fault counts from the start line: with 12 held bytes, a fault at 3 is byte 15 of the
    // file. The place is taken before notWritten() clears the bytes that `file` views.
    const PiecePlace place = state.places.at(file, state.shapeFrom + fault->at);
    notWritten(state, reporter,
               state.outputPath + ": not written, as it is not a whole speech text (" +
                   describe(place) + "): " + fault->reason +
                   "; correct the pieces there and run again");
    return;
  }

  std::string earlierBytes, why;
  const OutputSink::Earlier earlier = state.outputs.earlier(state.outputFile, earlierBytes, why);
  // startOutput() made this entry before it opened the file, so the lookup finds it and adds none.
  NamedOutput& named = state.names[platform::foldedName(state.outputFile)];
  // The comparison takes in the held bytes at the start, as they are written too.
  if (earlier == OutputSink::Earlier::kFile && earlierBytes == file) {
    // The file there is this one already: left as it is.
    named.written = true;
    state.output = OutputState::kDropping;
    state.fileBytes.clear();
    reporter.fileFinished(true);
    return;
  }
  if (earlier != OutputSink::Earlier::kNone) {
    if (const std::optional<std::string> left = earlierFileLeft(state, earlier, why)) {
      // Keeps reportEarlierFiles() from naming this file a second time.
      named.earlierLeft = true;
      notWritten(state, reporter, *left);
      return;
    }
  }

  std::string error, keptAs;
  // append() runs only if open() succeeded, so `error` holds the text of the step that failed.
  bool written = state.outputs.open(state.outputFile, error) && state.outputs.append(file, error);
  if (!written) {
    reporter.error(error + "; that file is left out");
  } else {
    // Only the second call is given keptAs; it stays empty after a plain commit, and no note about
    // a backup follows.
    written = earlier == OutputSink::Earlier::kNone
                  ? state.outputs.commit(error)
                  : state.outputs.commitKeepingEarlier(keptAs, error);
    if (!written) reporter.error(error);
  }
  state.output = OutputState::kDropping;
  // Cleared only now, because `file` is a view of these bytes and was needed up to the append.
  state.fileBytes.clear();
  if (written && !keptAs.empty())
    reporter.note(state.outputPath + ": the file there held other contents; they were kept as " +
                  keptAs + ", and the joined file took its place");
  // After a failure this stays false: a second line with the name is told that neither file is
  // written, and a file still standing there counts as an earlier one.
  named.written = written;
  reporter.fileFinished(written);
}

void abandonOutput(RunState& state, platform::Reporter& reporter, std::string_view cause) {
  if (state.output != OutputState::kWriting) return;
  notWritten(
      state, reporter,
      state.outputPath + ": incomplete, as " + std::string(cause) + "; the file is not written");
}

void reportEarlierFiles(const RunState& state, platform::Reporter& reporter) {
  constexpr std::size_t kNamed = 10;
  std::vector<std::string> earlier;
  for (const std::string& name : state.outputs.fileNames()) {
    const auto found = state.names.find(platform::foldedName(name));
    // The key ignores case, so the spelling is compared as well: where a folder holds both "a.txt"
    // and "A.txt", only the one spelled as in the FILENAME line can be the run's.
    const bool named = found != state.names.end() && found->second.file == name;
    if (!named || !(found->second.written || found->second.earlierLeft)) earlier.push_back(name);
  }
  if (earlier.empty()) return;
  std::string named;
  for (std::size_t i = 0; i < earlier.size() && i < kNamed; ++i)
    named += (i > 0 ? ", " : "") + state.outputs.pathOf(earlier[i]);
  // Twelve earlier files give ten paths and " and 2 more".
  if (earlier.size() > kNamed) named += " and " + std::to_string(earlier.size() - kNamed) + " more";
  reporter.warning(named +
                   ": not this run's: these files were there before it, and this run, which "
                   "failed, did not write them; correct the errors above and run again before "
                   "taking them for what the pieces hold");
}

}  // namespace joiner
