// A save replaces a file whole and for good: through a chain of links or a
// link to a file not yet made it writes the file the links lead to, it
// refuses a device or a pipe, and it flushes the new file to the disk
// before the rename and the folder after it. The test program's own
// fsync and rename record the order in which the core calls them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Recorder.h"
#include "inputfile/Uexport.h"
#include "settings/Uinifile.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace fs = std::filesystem;

namespace {

// What the file calls did, in order ("fsync file", "fsync folder", "rename").
std::vector<std::string> Calls;

}  // namespace

extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) Calls.push_back(S_ISDIR(st.st_mode) ? "fsync folder" : "fsync file");
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
  Calls.push_back("rename");
  return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace {

TLineList TitleLines() {
  TLineList lines;
  lines.Add("[TITLE]");
  return lines;
}

TEST(DurableSave, TheFileIsOnTheDiskBeforeItReplacesTheOldOneAndTheFolderAfter) {
  TRecorder recorder;
  std::string file = ScratchFolder() + "p.inp";
  std::ofstream(file) << "old";
  Calls.clear();
  ASSERT_TRUE(SaveLines(TitleLines(), file));
  EXPECT_EQ(Calls, (std::vector<std::string>{"fsync file", "rename", "fsync folder"}));
  // The settings file is saved the same way.
  Calls.clear();
  TIniFile ini;
  ini.WriteString("Labels", "Junction", "J");
  ASSERT_TRUE(ini.Save(ScratchFolder() + "p.ini"));
  EXPECT_EQ(Calls, (std::vector<std::string>{"fsync file", "rename", "fsync folder"}));
}

TEST(DurableSave, LinksLeadToTheFileTheyName) {
  TRecorder recorder;
  std::string folder = ScratchFolder();
  fs::create_directory(folder + "datos");
  std::ofstream(folder + "datos/real.inp") << "old";
  // A link to a link to the file, relative to its own folder.
  fs::create_symlink("datos/real.inp", folder + "uno.inp");
  fs::create_symlink("uno.inp", folder + "dos.inp");
  ASSERT_TRUE(SaveLines(TitleLines(), folder + "dos.inp"));
  EXPECT_TRUE(fs::is_symlink(folder + "dos.inp"));
  EXPECT_TRUE(fs::is_symlink(folder + "uno.inp"));
  EXPECT_EQ(FileBytes(folder + "datos/real.inp"), "[TITLE]\r\n");
  // A link to a file not made yet makes that file.
  fs::create_symlink("datos/nuevo.inp", folder + "tres.inp");
  ASSERT_TRUE(SaveLines(TitleLines(), folder + "tres.inp"));
  EXPECT_TRUE(fs::is_symlink(folder + "tres.inp"));
  EXPECT_EQ(FileBytes(folder + "datos/nuevo.inp"), "[TITLE]\r\n");
  EXPECT_TRUE(recorder.Messages.empty()) << recorder.LastText();
}

TEST(DurableSave, SpecialFilesAreRefusedAndLeftAsTheyAre) {
  std::string folder = ScratchFolder();
  std::string fifo = folder + "tuberia.inp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string link = folder + "nulo.inp";
  fs::create_symlink("/dev/null", link);
  for (const std::string& file : {fifo, link}) {
    TRecorder recorder;
    EXPECT_FALSE(SaveLines(TitleLines(), file)) << file;
    EXPECT_EQ(recorder.LastText(), "No se ha podido guardar el archivo " + file +
                                       ": no es un archivo normal (es un dispositivo, una tubería u otro archivo "
                                       "especial). El archivo anterior se conserva sin cambios.");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  // Nothing else was left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 2);
}

}  // namespace
