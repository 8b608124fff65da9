// Saving: a failed save tells the user which file and why and leaves the
// previous file as it was; a good save keeps the file's permissions and
// goes through symbolic links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "FileSizeLimit.h"
#include "Recorder.h"
#include "inputfile/Ufilewriter.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace fs = std::filesystem;

namespace {

// Binary mode writes the text as given, with no newline translation.
void WriteText(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Sorted, so the comparison does not depend on the order the directory lists its entries in.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}


TEST(ExportSave, FailedWriteLeavesThePreviousFile) {
  TRecorder recorder;
  std::string folder = ScratchFolder();
  std::string file = folder + "proyecto.inp";
  WriteText(file, "previous contents\r\n");
  TProject project;
  // Fifty junctions give a save text longer than the 256-byte limit set below.
  for (int i = 0; i < 50; ++i) project.AddNode(ocJunction, "J" + std::to_string(i));
  bool saved = true;
  {
    // The limit holds only inside this block, so the file can be read back afterwards.
    TFileSizeLimit limit(256);
    saved = WriteProjectFile(project, file);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(file), "previous contents\r\n");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"proyecto.inp"}) << "no temporary file is left";
  // Exactly one message: the failure is reported once.
  ASSERT_EQ(recorder.Messages.size(), 1u);
  EXPECT_EQ(recorder.Messages[0].Kind, TMsgKind::mtError);
  EXPECT_EQ(recorder.LastText(), "No se ha podido guardar el archivo " + file +
                                     ": el archivo supera el tamaño permitido. El archivo anterior se conserva sin "
                                     "cambios.");
}

TEST(ExportSave, ReasonsNamedForTheUser) {
  std::string folder = ScratchFolder();
  fs::create_directory(folder + "carpeta");
  // Each case is a path that cannot be written: a missing folder, the name of an existing folder,
  // and an empty name, which is reported as a missing folder.
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {folder + "no/existe/p.inp", "No se ha podido guardar el archivo " + folder + "no/existe/p.inp: la carpeta no existe."},
      {folder + "carpeta", "No se ha podido guardar el archivo " + folder + "carpeta: el nombre es el de una carpeta."},
      {"", "No se ha podido guardar el archivo : la carpeta no existe."},
  };
  TProject project;
  for (const Case& c : cases) {
    // A recorder per case, so LastText is the message of this case alone.
    TRecorder recorder;
    TLineList lines;
    lines.Add("[TITLE]");
    EXPECT_FALSE(SaveLines(lines, c.file)) << c.file;
    EXPECT_EQ(recorder.LastText(), c.message);
  }
}

TEST(ExportSave, KeepsPermissionsAndFollowsLinks) {
  TRecorder recorder;
  std::string folder = ScratchFolder();
  std::string file = folder + "p.inp";
  WriteText(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string link = folder + "enlace.inp";
  // The save goes through this link to the file with the restricted permissions.
  fs::create_symlink(file, link);
  TLineList lines;
  lines.Add("[TITLE]");
  ASSERT_TRUE(SaveLines(lines, link));
  // The link is still a link: the save wrote to its target instead of putting a file in its place.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileBytes(file), "[TITLE]\r\n");
  // Masked with perms::all so only the permission bits are compared.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(recorder.Messages.empty());
}

}  // namespace

// The pieces a save hands to its writing thread reach the file whole and
// in order, however many wait; a failed write is reported once and the
// pieces after it are dropped without blocking the caller.
TEST(ExportSave, BackgroundWriterKeepsOrderAndReportsFailure) {
  std::string file = ScratchFolder() + "piezas.txt";
  std::string expected;
  {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    TBackgroundWriter writer(fd);
    for (int i = 0; i < 200; ++i) {
      // A number first and then a run of up to 4999 letters, so lengths vary and a piece out of
      // order shows; for i = 150 the filler is 5550 % 5000 = 550 letters 'u'.
      std::string piece = std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 5000), 'a' + i % 26);
      writer.Write(piece);
      expected += piece;
    }
    // 0 means every piece was written.
    EXPECT_EQ(writer.Finish(), 0);
    ::close(fd);
  }
  EXPECT_EQ(FileBytes(file), expected);

  // Writes to /dev/full fail with ENOSPC, giving a write failure on demand.
  int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  TBackgroundWriter writer(full);
  // Fifty writes after the device is full must still return, the pieces after the failure being
  // dropped.
  for (int i = 0; i < 50; ++i) writer.Write(std::string(1000, 'x'));
  // Finish returns the error of the failed write.
  EXPECT_EQ(writer.Finish(), ENOSPC);
  ::close(full);
}
