// Saving: a failed save tells the user which file and why and leaves the
// previous file as it was; a good save keeps the file's permissions and
// goes through symbolic links.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace fs = std::filesystem;

namespace {

void WriteText(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes every write beyond `bytes` fail with "file too large" while alive.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, PreviousHandler);
  }

 private:
  rlimit Saved{};
  void (*PreviousHandler)(int) = nullptr;
};

TEST(ExportSave, FailedWriteLeavesThePreviousFile) {
  TRecorder recorder;
  std::string folder = ScratchFolder();
  std::string file = folder + "proyecto.inp";
  WriteText(file, "previous contents\r\n");
  TProject project;
  for (int i = 0; i < 50; ++i) project.AddNode(ocJunction, "J" + std::to_string(i));
  bool saved = true;
  {
    TFileSizeLimit limit(256);
    saved = WriteProjectFile(project, file);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(file), "previous contents\r\n");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"proyecto.inp"}) << "no temporary file is left";
  ASSERT_EQ(recorder.Messages.size(), 1u);
  EXPECT_EQ(recorder.Messages[0].Kind, TMsgKind::mtError);
  EXPECT_EQ(recorder.LastText(), "No se ha podido guardar el archivo " + file +
                                     ": el archivo supera el tamaño permitido. El archivo anterior se conserva sin "
                                     "cambios.");
}

TEST(ExportSave, ReasonsNamedForTheUser) {
  std::string folder = ScratchFolder();
  fs::create_directory(folder + "carpeta");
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
  fs::create_symlink(file, link);
  TLineList lines;
  lines.Add("[TITLE]");
  ASSERT_TRUE(SaveLines(lines, link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileBytes(file), "[TITLE]\r\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(recorder.Messages.empty());
}

}  // namespace
