// A file that lives in memory and is opened by its name in /proc, so that
// the fuzz targets hand their inputs to code that takes file names without
// leaving any file in the temporary folder.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

class TMemoryFile {
 public:
  explicit TMemoryFile(const char* name) : Fd(::memfd_create(name, MFD_CLOEXEC)) {}
  ~TMemoryFile() { ::close(Fd); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  // Replaces the contents; returns the name to open.
  const std::string& Set(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(Fd, 0) == 0 && size > 0 && ::pwrite(Fd, data, size, 0) < 0) (void)::ftruncate(Fd, 0);
    return Name;
  }
  const std::string& Path() const { return Name; }

 private:
  int Fd;
  std::string Name = "/proc/self/fd/" + std::to_string(Fd);
};
