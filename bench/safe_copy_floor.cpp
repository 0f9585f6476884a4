// safe_copy_floor: the least work of any program that writes a folder of new files and keeps
// the promise that a file appears only whole (write a temporary file, rename it into place).
//
//   safe_copy_floor IN OUT
//
// Copies every file of the folder IN into the new folder OUT on all cores: each file is read
// into a reused buffer and written to a nameless file in OUT (O_TMPFILE), which is named
// only when it is whole, as the toolkit's outputs are on Linux. The process benchmark times
// it beside the batch programs on the same files; `cp -r` copies them on one core and
// creates each file under its name at once.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> failed{false};

void fail(const std::string& path) {
  std::perror(path.c_str());
  failed = true;
}

// Copies names[first], names[first + step], ... from `in` to `out`.
void copyEvery(const std::string& in, const std::string& out, const std::vector<std::string>& names,
               std::size_t first, std::size_t step) {
  std::vector<char> buffer(1 << 20);
  for (std::size_t i = first; i < names.size() && !failed; i += step) {
    const std::string from = in + "/" + names[i], to = out + "/" + names[i];
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return fail(from);
    const int target = ::open(out.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (target < 0) return fail(out);
    for (ssize_t got; (got = ::read(source, buffer.data(), buffer.size())) != 0;) {
      if (got < 0) return fail(from);
      if (::write(target, buffer.data(), static_cast<std::size_t>(got)) != got) return fail(to);
    }
    ::close(source);
    const std::string self = "/proc/self/fd/" + std::to_string(target);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0)
      return fail(to);
    if (::close(target) != 0) return fail(to);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: safe_copy_floor IN OUT\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  DIR* dir = ::opendir(in.c_str());
  if (dir == nullptr || ::mkdir(out.c_str(), 0777) != 0) {
    std::perror(dir == nullptr ? argv[1] : argv[2]);
    return 1;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_type == DT_REG) names.emplace_back(entry->d_name);
  ::closedir(dir);

  const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w)
    threads.emplace_back(copyEvery, std::cref(in), std::cref(out), std::cref(names), w, workers);
  for (std::thread& thread : threads) thread.join();
  return failed ? 1 : 0;
}
