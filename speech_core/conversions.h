// The two conversions between SPC speech files and speech text files, file to file: the
// byte conversions of byte_conversions.h with the files read, written and kept around them.
#pragma once

#include <string>
#include <vector>

#include "platform/reporter.h"
#include "speech_core/byte_conversions.h"
#include "speech_core/output_folders.h"

namespace speech {

// What spcToText does when a file stands under one of its output names and holds other
// contents than it would write there: as a rule, a translator's edit.
enum class EarlierFiles {
  kLeave,    // all are left as they are; nothing is written, and the conversion fails
  kReplace,  // each is kept under a backup name and the new file takes its place
};

// An earlier file of other contents that spcToText met under one of its output names.
struct DifferingFile {
  std::string path;
  std::string backupPath;  // where EarlierFiles::kReplace keeps (or kept) it
};

// What the user asked of every conversion of a run.
struct ConversionSettings {
  // spcToText: what becomes of an earlier file of other contents.
  EarlierFiles earlierFiles = EarlierFiles::kLeave;
  // textToSpc reads and reports everything as it would, but makes no folder and writes
  // no file ("check only").
  bool writeNothing = false;
  // textToSpc: the folder of the original SPC files; empty: the folder of each text.
  std::string originalFolder;
  // textToSpc: convert the structure as the text gives it, without the original.
  bool asWritten = false;
  // textToSpc: the game's character set as the user named it; empty when none was named.
  std::string charset;
};

// What one program keeps across its conversions. A front end puts a file name into
// pathBuffer and calls a conversion; the conversion rewrites the name's last three
// characters ("txt", "ext", "spc") so that afterwards it names the last file it made.
struct SpeechSession : SpeechValues, ConversionSettings {
  std::string pathBuffer;
  // Where textToSpc finds each "mod" folder: set by a batch for its run, so that each is
  // looked up once; without it every conversion looks afresh.
  OutputFolders* outputFolders = nullptr;
  // Set by each spcToText that got as far as comparing its outputs: the earlier files of
  // other contents it met, the text file's first; empty when there were none.
  std::vector<DifferingFile> differingFiles;
};

// Both conversions report to `reporter`: a failure as one error "<file>: <reason>", what
// they carried through but could not keep exactly, or what the game would read otherwise
// than the text means it, as warnings, and what they changed on the way in or kept aside as
// notes. Warnings and notes about the input are reported only once the output is in place,
// so a file that fails reports its error alone. Each returns true when its output was
// written.

// Turns the SPC file named in session.pathBuffer into a speech text file (name ending in
// "txt") and, when the file holds bytes that are not records, an unknown data file ("ext").
// Refuses a name ending in "txt" (any case) and a file shorter than 5 bytes. An earlier
// file under either output name is never lost: one of the same contents is left as it is.
// Where one holds other contents, session.earlierFiles decides, for both outputs at once:
// with kLeave nothing is written and the error names the files left and how to get fresh
// ones; with kReplace each is renamed to the first free backup name (".bak", ".bak2", ...)
// just before its successor, complete, takes its place, with a note naming both. An earlier
// unknown data file stays where the SPC file holds no unknown data.
bool spcToText(SpeechSession& session, platform::Reporter& reporter);

// Turns the speech text file named in session.pathBuffer into an SPC file in the folder
// "mod" beside it (any case), as textBytesToSpc (byte_conversions.h) says. Its original is
// "<name less 3>spc" (any case) in session.originalFolder, or beside the text; its unknown
// data file "<name less 3>ext" (any case) beside the text. Nothing is written for a text
// that is refused. Its steps go to reporter.progress(): the head markers, each record, a
// re-alignment, then the HEADER and LINECOUNT values.
bool textToSpc(SpeechSession& session, platform::Reporter& reporter);

// spcToText or textToSpc.
using Conversion = bool (*)(SpeechSession&, platform::Reporter&);

}  // namespace speech
