// Whole-file reading and safe whole-file writing.
//
// Every output of the toolkit goes through SafeFile: the bytes are written to a temporary
// file in the target's folder and put in place of the target only when they are complete,
// so a failure never leaves a half-written file and never destroys the previous one. Where
// the system can, the temporary file has no name until then (a crash leaves nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A file open for reading, in binary mode; closed on destruction.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Opens the file at `path` and measures it. Fails with "<path>: cannot open: <reason>",
  // "<path>: cannot read: <reason>" or "<path>: is a folder, not a file".
  bool open(const std::string& path, std::string& error);

  // The file's length when it was opened.
  std::int64_t size() const { return size_; }

  // Reads at most `size` bytes at `offset`. Returns how many (0 at the end of the file),
  // or -1 with `reason` set to the system's text.
  std::int64_t readAt(std::int64_t offset, void* data, std::size_t size, std::string& reason);

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
  std::string path_;
};

// Bytes of a file read whole, for reading. Unlike a std::vector, its memory is not
// zero-filled before the file's bytes go in. They are the program's own copy: nothing that
// another program does to the file afterwards reaches them.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer() { clear(); }

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();

 private:
  friend bool readWholeFile(const std::string& path, ByteBuffer& contents, std::string& error);

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::unique_ptr<unsigned char[]> owned_;
};

// Reads the whole file at `path` into `contents`, with one read where the system allows.
// On failure returns false, leaves `contents` empty and sets `error` to "<path>: <reason>";
// a file whose length changes while it is read (another program saving it) fails with
// "<path>: the file changed while it was read; nothing was written for it".
bool readWholeFile(const std::string& path, ByteBuffer& contents, std::string& error);
bool readWholeFile(const std::string& path, std::vector<unsigned char>& contents,
                   std::string& error);

// An output file under construction. Nothing appears under the final name before commit().
// A SafeFile destroyed without a successful commit() removes its temporary file.
class SafeFile {
 public:
  SafeFile() = default;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();

  // Creates the temporary file in the folder of `path`: a nameless one where the system
  // can make it, else a hidden name beside `path`. Fails (with "<path>: <reason>") when the
  // folder does not exist or cannot be written.
  bool open(const std::string& path, std::string& error);

  // Appends `size` bytes. Fails when the disk refuses them; the file is then discarded.
  bool append(const void* data, std::size_t size, std::string& error);

  // Puts the temporary file in place of the target: names it `path` where nothing has
  // that name yet, else renames it over the target. After a failure nothing is left behind.
  bool commit(std::string& error);

  // As commit(), but a file that stands under the target's name is kept: it is renamed to
  // freeBackupName(path()) just before the new file takes its place, and `keptAs` is set to
  // that name. Should the rename fail, nothing is put in place ("<path>: cannot keep the
  // earlier file as <name>: <reason>"); should the commit fail, the earlier file gets its
  // name back and `keptAs` is cleared where it could.
  bool commitKeepingEarlier(std::string& keptAs, std::string& error);

  // Removes the temporary file, if any; the target stays as it was.
  void discard();

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string tempPath_;  // the temporary file's name; empty while it has none
};

// The first of path.bak, path.bak2, path.bak3, ... that names nothing yet: the name under
// which an output keeps the earlier file it replaces. A name that cannot even be looked at
// is taken as it is: renaming to it fails in the same way.
std::string freeBackupName(const std::string& path);

// Writes `size` bytes as the whole new content of `path`, through a SafeFile.
bool writeWholeFile(const std::string& path, const void* data, std::size_t size,
                    std::string& error);

// The separator of the paths the toolkit makes and shows: "\" on Windows, "/" elsewhere.
extern const char kPathSeparator;

// Joins a folder and a name with kPathSeparator; an empty folder stands for the current
// folder.
std::string joinPath(const std::string& folder, const std::string& name);

// `path` with every "/" as kPathSeparator: on Windows, a path given as "text/0001.txt" is
// the path "text\0001.txt", and shown so.
std::string nativeSeparators(std::string path);

// The folder part of `path` ("" for a bare name) and the name behind the last separator:
// "/", and on Windows also "\" (where "C:" and "C:\" are folders too).
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace platform
