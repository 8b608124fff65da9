// A file that lives in memory and is opened by its name in /proc, so that
// tests and fuzz targets can hand many inputs to code that takes file
// names without writing them to the disk or leaving any file behind.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>

class TMemoryFile {
 public:
  explicit TMemoryFile(const char* name) : Fd(::memfd_create(name, MFD_CLOEXEC)) {}
  ~TMemoryFile() { ::close(Fd); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  // Replaces the contents; false (and the file left empty) when they could
  // not all be written.
  bool Set(const void* data, std::size_t size) {
    if (::ftruncate(Fd, 0) != 0) return false;
    if (size == 0 || ::pwrite(Fd, data, size, 0) == static_cast<ssize_t>(size)) return true;
    (void)::ftruncate(Fd, 0);
    return false;
  }
  // The name to open.
  const std::string& Path() const { return Name; }

 private:
  int Fd;
  std::string Name = "/proc/self/fd/" + std::to_string(Fd);
};
