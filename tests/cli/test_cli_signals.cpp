// nimb leaves no temporary file behind however it ends short of SIGKILL:
// a convert interrupted while it writes removes its file in progress, a
// run interrupted removes its run file, and a run of a file with reading
// errors does not leave the error report in the temporary folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CliSupport.h"

using namespace nimb::test;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// Starts nimb with the arguments and TMPDIR set to `temp`; its output is thrown away.
pid_t StartNimb(const std::vector<std::string>& args, const std::string& temp) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("TMPDIR", temp.c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv = {const_cast<char*>(NIMB_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(NIMB_CLI, argv.data());
    ::_exit(127);
  }
  return pid;
}

// Waits until a file of the folder begins with `prefix`; false when the
// process ended or 60 s went by first.
bool WaitForFile(pid_t pid, const std::string& folder, const std::string& prefix) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& name : Entries(folder))
      if (name.rfind(prefix, 0) == 0) return true;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// Sends the signal and returns the signal the process ended by (0 when it exited).
int StopBy(pid_t pid, int signal) {
  ::kill(pid, signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A project large enough that saving it takes a while.
std::string LargeProject(const std::string& folder) {
  std::string file = folder + "grande.inp";
  std::ofstream out(file, std::ios::binary);
  out << "[JUNCTIONS]\n";
  for (int i = 0; i < 300000; ++i) out << "J" << i << " " << 100 + i % 7 << " 2\n";
  out << "[COORDINATES]\n";
  for (int i = 0; i < 300000; ++i) out << "J" << i << " " << i << " " << i % 1000 << "\n";
  return file;
}

TEST(CommandLineSignals, AnInterruptedConvertLeavesNoFileInProgress) {
  const std::string folder = ScratchFolder();
  const std::string input = LargeProject(folder);
  for (int signal : {SIGTERM, SIGINT}) {
    const std::string output = folder + "salida.inp";
    pid_t pid = StartNimb({"convert", input, output}, folder);
    ASSERT_TRUE(WaitForFile(pid, folder, ".salida.inp.nimb-")) << "the save ended before it could be interrupted";
    EXPECT_EQ(StopBy(pid, signal), signal);
    for (const std::string& name : Entries(folder)) EXPECT_EQ(name.find(".nimb-"), std::string::npos) << name;
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST(CommandLineSignals, AnInterruptedRunRemovesItsRunFile) {
  const std::string folder = ScratchFolder(), temp = ScratchFolder();
  // A long run: a month of rain-free flow at one-second steps.
  std::ifstream in(NIMB_TEST_DATA "newer/base.inp", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text.replace(text.find("END_DATE             06/15/2023"), 31, "END_DATE             07/15/2023");
  text.replace(text.find("ROUTING_STEP         0:00:30"), 28, "ROUTING_STEP         1");
  std::ofstream(folder + "largo.inp", std::ios::binary) << text;
  pid_t pid = StartNimb({"run", folder + "largo.inp"}, temp);
  ASSERT_TRUE(WaitForFile(pid, temp, "nim")) << "the run ended before it could be interrupted";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(StopBy(pid, SIGTERM), SIGTERM);
  EXPECT_EQ(Entries(temp), std::vector<std::string>{});
}

TEST(CommandLineSignals, ARunWithReadingErrorsLeavesNoErrorReport) {
  const std::string folder = ScratchFolder(), temp = ScratchFolder();
  std::ofstream(folder + "errores.inp", std::ios::binary) << "[JUNCTIONS]\nJ1 100\nJ2\n[OUTFALLS]\nO1 90 FREE\n"
                                                            "[CONDUITS]\nC1 J1 O1 100 0.013 0 0\n";
  pid_t pid = StartNimb({"run", folder + "errores.inp"}, temp);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(Entries(temp), std::vector<std::string>{});
}

}  // namespace
