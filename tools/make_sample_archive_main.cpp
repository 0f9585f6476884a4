// make_sample_archive: lays out a MythQuilter.dat from the files of two folders.
//
//   make_sample_archive [--key N] [--filler N] [--out PATH] [--d2d DIR] [--spc DIR] [--any-names]
//
// The files of --d2d become the d2d members as they are, the files of --spc the spc
// members compressed with zlib, each in byte order of their names. --key is the key byte
// (default 90), --filler the number of zero bytes between the key and Location 1
// (default 17), --out the archive to write (default MythQuilter.dat). A file whose name the
// unpacker would refuse is an error, unless --any-names lets it through (to test the
// refusal).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive_unpacker/entry_extraction.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "tools/sample_archive.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "make_sample_archive: %s\n", message.c_str());
  return 1;
}

bool parseNumber(const std::string& text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= low && value <= high;
}

// Reads every file of `folder` in byte order of the names into `members`; with `anyNames`
// also those whose names the unpacker would refuse.
bool readMembers(const std::string& folder, bool anyNames,
                 std::vector<devtools::SampleMember>& members, std::string& error) {
  std::vector<std::string> names;
  int errorNumber = 0;
  if (!platform::searchFolder(folder, "*", names, errorNumber)) {
    error = folder + ": cannot read the folder (error " + std::to_string(errorNumber) + ")";
    return false;
  }
  for (const std::string& name : names) {
    std::string problem = archive::entryNameProblem(name);
    if (!problem.empty() && !anyNames) {
      error = platform::joinPath(folder, name) + ": the unpacker would refuse it: " + problem;
      return false;
    }
    devtools::SampleMember member{name, {}};
    if (!platform::readWholeFile(platform::joinPath(folder, name), member.bytes, error))
      return false;
    members.push_back(std::move(member));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  devtools::SampleArchivePlan plan;
  plan.key = 90;
  plan.filler.assign(17, 0);
  std::string out(archive::kArchiveName), d2dFolder, spcFolder;
  bool anyNames = false;

  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help") {
      std::printf(
          "usage: make_sample_archive [--key N] [--filler N] [--out PATH] [--d2d DIR] [--spc DIR] "
          "[--any-names]\n");
      return 0;
    }
    if (option == "--any-names") {
      anyNames = true;
      continue;
    }
    if (i + 1 >= argc) return fail(option + ": needs a value");
    std::string value = argv[++i];
    long number = 0;
    if (option == "--key") {
      if (!parseNumber(value, 0, 255, number)) return fail("--key: not a byte value: " + value);
      plan.key = static_cast<unsigned char>(number);
    } else if (option == "--filler") {
      if (!parseNumber(value, 0, archive::kFirstScanEnd - archive::kFirstScanStart - 1, number))
        return fail("--filler: not a count from 0 to 484: " + value);
      plan.filler.assign(static_cast<std::size_t>(number), 0);
    } else if (option == "--out") {
      out = value;
    } else if (option == "--d2d") {
      d2dFolder = value;
    } else if (option == "--spc") {
      spcFolder = value;
    } else {
      return fail("unknown option " + option);
    }
  }

  // Location 1 is found by its first two name bytes, which must not equal the key.
  if (plan.key == plan.firstLocationName[0] || plan.key == plan.firstLocationName[1])
    plan.firstLocationName = "Archive";

  std::string error;
  if (!d2dFolder.empty() && !readMembers(d2dFolder, anyNames, plan.d2dMembers, error))
    return fail(error);
  if (!spcFolder.empty() && !readMembers(spcFolder, anyNames, plan.spcMembers, error))
    return fail(error);

  std::vector<unsigned char> bytes;
  devtools::SampleArchiveLayout layout;
  if (!devtools::buildSampleArchive(plan, bytes, layout, error) ||
      !devtools::checkSampleArchive(bytes, layout, error) ||
      !platform::writeWholeFile(out, bytes.data(), bytes.size(), error))
    return fail(error);

  std::printf("%s: %zu bytes, key %d, %zu d2d and %zu spc members\n", out.c_str(), bytes.size(),
              plan.key, plan.d2dMembers.size(), plan.spcMembers.size());
  return 0;
}
