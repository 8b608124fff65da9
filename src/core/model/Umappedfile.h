// The bytes of a file read through a read-only mapping: a large project
// file is neither copied nor held whole in memory, since a reader going
// from front to back gives back the pages it has passed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimb {

class TMappedFile {
 public:
  TMappedFile() = default;
  ~TMappedFile();
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  // False when the name is not a regular file that can be read.
  bool Open(const std::string& fileName);
  std::string_view Bytes() const { return {Data, Size}; }
  // Gives back the memory of the whole pages before `at` (a place in
  // Bytes()) that were not given back yet; reading them again brings them
  // back from the file.
  void ReleaseBefore(const char* at);
  // Gives back every page, and starts counting again from the first.
  void ReleaseAll();

 private:
  const char* Data = nullptr;
  std::size_t Size = 0;
  bool Mapped = false;
  // The bytes of a file that cannot be mapped, read instead.
  std::string Copy;
  const char* Released = nullptr;
};

}  // namespace nimb
