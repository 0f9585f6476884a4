// The four commands of spcpo, each run as its command line asked (spcpo_main.cpp checks
// the command line first). Each reports to standard error, "<file>: <reason>" a line, ends
// with the summary line there and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace spcpo {

// export: SPC files to PO files, one for each SPC file in `poFolder` or all in `single`.
struct ExportRequest {
  std::vector<std::string> inputs;  // SPC files and folders of them
  std::string poFolder;             // made when missing; empty with `single`
  std::string single;               // the one PO file, or empty
  std::string charset;              // the game's character set; empty when none was named
  std::string textFolder;           // --from-text: translated speech texts, or empty
  bool replace = false;
  bool quiet = false;
};
int runExport(const ExportRequest& request);

// import (outFolder given) or check (outFolder empty): the translations of PO files into the
// SPC files of `spcFolder`.
struct ImportRequest {
  std::vector<std::string> inputs;  // PO files and folders of them
  std::string spcFolder;
  std::string outFolder;  // made when missing; empty for a check, which writes nothing
  bool quiet = false;
};
int runImport(const ImportRequest& request);

// update: a fresh export of `spcFolder` with the translations of the earlier PO files.
struct UpdateRequest {
  std::vector<std::string> inputs;  // the earlier PO files and folders of them
  std::string spcFolder;
  std::string poFolder;  // made when missing; empty with `single`
  std::string single;
  bool replace = false;
  bool quiet = false;
};
int runUpdate(const UpdateRequest& request);

}  // namespace spcpo
