/*
 * Replaces a file by writing a new one beside it and renaming that over the target. ReplaceFile
 * first resolves symbolic links, refuses folders, special files and unwritable targets, and picks
 * the mode the result should have. NewSaveFile creates an exclusive temporary file, registered
 * with RegisterTempFile before it exists. The caller's writer fills it, then it is given its mode,
 * flushed, closed and renamed; any failure removes it instead. Its registration is dropped either
 * way, and after a rename the folder itself is flushed.
 */
#include "model/Ufilesave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "model/Utempfiles.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

namespace fs = std::filesystem;

// The file a chain of symbolic links ends at (which need not exist).
fs::path FollowLinks(fs::path path) {
  // The limit of 40 hops stops a cycle of links. A relative link is resolved against the folder of
  // the link itself.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) break;
    fs::path next = fs::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path.lexically_normal();
}

// A new empty file beside the target whose name says what it is. It is
// registered for removal before it exists, so that no signal can leave it.
std::string NewSaveFile(const fs::path& target, int& fd) {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random(std::random_device{}());
  // The name is cut to 200 bytes, so the temporary name is at most 1 + 200 + 6 + 6 = 213 bytes.
  const std::string stem = (target.parent_path() / ("." + target.filename().string().substr(0, 200) + ".nimb-")).string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem;
    for (int k = 0; k < 6; ++k) name += Letters[random() % (sizeof(Letters) - 1)];
    // Registering before the open leaves no moment when the file exists unregistered.
    RegisterTempFile(name);
    // O_EXCL makes a name clash fail with EEXIST instead of reusing another file. The file starts
    // as 0600 until fchmod sets its final mode.
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return name;
    // ForgetTempFile may change errno, so it is saved and restored for the caller to read.
    int error = errno;
    ForgetTempFile(name);
    errno = error;
    // Only a clash is worth another random name; any other error ends the attempts.
    if (error != EEXIST) break;
  }
  return std::string();
}

// Flushes a folder's entries to the disk (best effort: not every file
// system can).
void SyncFolder(const fs::path& folder) {
  // An empty parent means the target is in the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  // write may take fewer bytes than asked, so the loop continues from where it stopped; an EINTR
  // interruption is retried.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

int ReplaceFile(const std::string& fileName, const std::function<int(int fd)>& write) {
  if (fileName.empty()) return ENOENT;
  const fs::path target = FollowLinks(fileName);
  mode_t mode = 0;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return NOT_A_REGULAR_FILE;
    // Checking here refuses an unwritable target before any temporary file is made.
    if (::access(target.c_str(), W_OK) != 0) return errno;
    mode = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is put back at once. With a mask of 022, a new
    // file gets 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int fd = -1;
  const std::string temp = NewSaveFile(target, fd);
  // If errno is 0, EIO still reports the failure.
  if (temp.empty()) return errno ? errno : EIO;
  int error = write(fd);
  // The mode is set before the rename, so the file appears in place with its final permissions.
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // close always runs, but its error counts only when no earlier step failed.
  if (::close(fd) != 0 && error == 0) error = errno;
  // A rename within one folder replaces the target in one step, so readers see either the old file
  // or the new one.
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  ForgetTempFile(temp);
  // Flushing the folder makes the rename itself survive a power loss.
  if (error == 0) SyncFolder(target.parent_path());
  return error;
}

// Turns error codes into the user's message text. Codes not listed produce a message that includes
// the number itself.
std::string SaveFailureReason(int error) {
  switch (error) {
    case NOT_A_REGULAR_FILE:
      return "no es un archivo normal (es un dispositivo, una tubería u otro archivo especial)";
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el disco";
    case EFBIG:
      return "el archivo supera el tamaño permitido";
    case EACCES:
    case EPERM:
      return "no hay permiso para escribir en él";
    case EROFS:
      return "el disco es de solo lectura";
    case ENOENT:
    case ENOTDIR:
      return "la carpeta no existe";
    case EISDIR:
      return "el nombre es el de una carpeta";
    case ELOOP:
      return "el nombre es un enlace que no lleva a ningún archivo";
    default:
      return "error del sistema número " + std::to_string(error);
  }
}

}  // namespace nimb
