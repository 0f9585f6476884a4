// stream_floor: the least work of any program that reads and writes every byte of a file.
//
//   stream_floor IN OUT
//
// Reads IN through one reused 1 MiB buffer, changes every byte (XOR) so that the work
// cannot be skipped, and writes the result to OUT. The process benchmark times it beside
// the programs on the same bytes.
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stream_floor IN OUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* out = in ? std::fopen(argv[2], "wb") : nullptr;
  if (!in || !out) {
    std::perror(in ? argv[2] : argv[1]);
    return 1;
  }
  std::setvbuf(in, nullptr, _IONBF, 0);
  std::setvbuf(out, nullptr, _IONBF, 0);
  std::vector<unsigned char> buffer(1 << 20);
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
    for (std::size_t i = 0; i < got; ++i) buffer[i] ^= 0x5A;
    if (std::fwrite(buffer.data(), 1, got, out) != got) {
      std::perror(argv[2]);
      return 1;
    }
  }
  return std::fclose(out) == 0 && !std::ferror(in) ? 0 : 1;
}
