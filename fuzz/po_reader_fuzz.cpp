// Fuzz target: any bytes as a PO file, read, written and read again in memory.
//
// Properties, each an abort when broken:
// - the reader returns, and a refused file names a line within the file and a reason;
// - an accepted file, written and read back, gives the same entries (every field but their
//   lines), the header first and the others in their order;
// - writing what was read back gives the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "po_exchange/po_file.h"

namespace {

void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

bool sameEntry(const po::PoEntry& a, const po::PoEntry& b) {
  return a.translatorComments == b.translatorComments &&
         a.extractedComments == b.extractedComments && a.references == b.references &&
         a.flags == b.flags && a.previousContext == b.previousContext &&
         a.previousId == b.previousId && a.context == b.context && a.id == b.id &&
         a.idPlural == b.idPlural && a.translations == b.translations && a.obsolete == b.obsolete;
}

// The entries of `file` in the order the writer writes them: the header first.
std::vector<const po::PoEntry*> writtenOrder(const po::PoFile& file) {
  std::vector<const po::PoEntry*> order;
  const po::PoEntry* header = file.header();
  if (header != nullptr) order.push_back(header);
  for (const po::PoEntry& entry : file.entries)
    if (&entry != header) order.push_back(&entry);
  return order;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  po::PoFile file;
  po::PoProblem problem;
  if (!po::readPo(bytes, file, problem)) {
    std::size_t lines = 1;
    for (char c : bytes) lines += c == '\n';
    check(problem.line >= 1 && problem.line <= lines && !problem.reason.empty(),
          "a refused file names a line of the file and a reason");
    return 0;
  }
  const std::string written = po::writePo(file);
  po::PoFile again;
  check(po::readPo(written, again, problem), "what the writer wrote is read back");
  const std::vector<const po::PoEntry*> expected = writtenOrder(file);
  check(again.entries.size() == expected.size(), "as many entries are read back");
  for (std::size_t i = 0; i < expected.size(); ++i)
    check(sameEntry(*expected[i], again.entries[i]), "the same entries are read back");
  check(po::writePo(again) == written, "what was read back is written as the same bytes");
  return 0;
}
