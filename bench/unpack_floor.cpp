// unpack_floor: the least work of unpacking an archive's members with zlib.
//
//   unpack_floor --prepare MEMBERS_FOLDER STORE   compresses each file of the folder as the
//                                                 sample archive builder does, into STORE
//   unpack_floor STORE OUT_FOLDER                 inflates every member of STORE with zlib's
//                                                 uncompress and writes it to OUT_FOLDER
//
// STORE is one file: per member a line "<name> <stored size> <inflated size>\n" followed by
// its compressed bytes. The second form is what the process benchmark times beside datsieve
// on the same members: one read of the store, uncompress, and a plain write of each member.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "unpack_floor: %s\n", message.c_str());
  return 1;
}

int prepare(const std::filesystem::path& folder, const std::string& storePath) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::ofstream store(storePath, std::ios::binary);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    uLongf size = ::compressBound(static_cast<uLong>(bytes.size()));
    std::vector<unsigned char> stored(size);
    if (::compress(stored.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK)
      return fail(file.string() + ": cannot compress");
    store << file.filename().string() << ' ' << size << ' ' << bytes.size() << '\n';
    store.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(size));
  }
  return store.good() ? 0 : fail(storePath + ": cannot write");
}

int unpack(const std::string& storePath, const std::string& outFolder) {
  std::FILE* file = std::fopen(storePath.c_str(), "rb");
  if (!file) return fail(storePath + ": cannot open");
  std::fseek(file, 0, SEEK_END);
  const auto length = static_cast<std::size_t>(std::ftell(file));
  std::fseek(file, 0, SEEK_SET);
  std::unique_ptr<unsigned char[]> store(new unsigned char[length]);
  if (std::fread(store.get(), 1, length, file) != length) return fail(storePath + ": cannot read");
  std::fclose(file);

  std::unique_ptr<unsigned char[]> buffer;
  std::size_t capacity = 0;
  char name[256];
  unsigned long stored = 0, inflated = 0;
  int used = 0;
  for (std::size_t at = 0; at < length; at += stored) {
    const char* line = reinterpret_cast<const char*>(store.get() + at);
    if (std::sscanf(line, "%255s %lu %lu\n%n", name, &stored, &inflated, &used) != 3)
      return fail(storePath + ": damaged");
    at += static_cast<std::size_t>(used);
    if (inflated > capacity) buffer.reset(new unsigned char[capacity = inflated]);
    uLongf size = inflated;
    if (::uncompress(buffer.get(), &size, store.get() + at, stored) != Z_OK)
      return fail(std::string(name) + ": cannot inflate");
    std::FILE* out = std::fopen((outFolder + "/" + name).c_str(), "wb");
    if (!out || std::fwrite(buffer.get(), 1, size, out) != size || std::fclose(out) != 0)
      return fail(outFolder + "/" + name + ": cannot write");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--prepare") == 0) return prepare(argv[2], argv[3]);
  if (argc == 3) return unpack(argv[1], argv[2]);
  return fail("usage: unpack_floor --prepare MEMBERS_FOLDER STORE | unpack_floor STORE OUT_FOLDER");
}
