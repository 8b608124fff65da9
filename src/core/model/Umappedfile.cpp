/*
 * Gives read access to a file's bytes, mapping the file read-only when it can and reading it into
 * memory otherwise. Open sets Data and Size. ReleaseBefore moves Released forward page by page as
 * a reader advances, and ReleaseAll moves it back to the start. Both release calls do nothing when
 * the bytes were copied.
 */
#include "model/Umappedfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "model/Uutils.h"

namespace nimb {

namespace {

// Asked of the system once and then kept. ReleaseBefore masks with it, which needs a power of two.
std::uintptr_t PageSize() {
  static const std::uintptr_t size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

}  // namespace

TMappedFile::~TMappedFile() {
  if (Mapped) ::munmap(const_cast<char*>(Data), Size);
}

bool TMappedFile::Open(const std::string& fileName) {
  if (!FileExists(fileName)) return false;
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  void* map = MAP_FAILED;
  // Only regular files of at least one byte are mapped; any other case leaves map as MAP_FAILED
  // and falls through to the copy.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map != MAP_FAILED) {
    Data = static_cast<const char*>(map);
    Size = static_cast<std::size_t>(st.st_size);
    Mapped = true;
    ::madvise(map, Size, MADV_SEQUENTIAL);
  } else {
    // An empty file, or one the system cannot map.
    if (!ReadFileBytes(fileName, Copy)) return false;
    Data = Copy.data();
    Size = Copy.size();
  }
  // Nothing has been released yet.
  Released = Data;
  return true;
}

void TMappedFile::ReleaseBefore(const char* at) {
  if (!Mapped) return;
  const auto start = reinterpret_cast<std::uintptr_t>(Released);
  // Rounds down to a page start, so the page holding `at` is kept. With 4096-byte pages and a
  // page-aligned Data, at = Data + 10000 gives end = Data + 8192.
  const auto end = reinterpret_cast<std::uintptr_t>(at) & ~(PageSize() - 1);
  if (end <= start) return;
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
  Released = reinterpret_cast<const char*>(end);
}

void TMappedFile::ReleaseAll() {
  if (!Mapped) return;
  ::madvise(const_cast<char*>(Data), Size, MADV_DONTNEED);
  Released = Data;
}

}  // namespace nimb
