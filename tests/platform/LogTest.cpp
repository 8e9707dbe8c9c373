#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Log.h"
#include "Services.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

TEST(LogTest, ConsoleFileLogAppendsEachLineToTheFileAtOnce) {
  const fs::path file =
      fs::temp_directory_path() / ("cryptophrase-log-" + std::to_string(getpid()) + ".log");
  std::ofstream(file) << "earlier run\n";
  platform::ConsoleFileLog log(file, false);
  log.Write("Focus");
  EXPECT_EQ(ReadAll(file), "earlier run\nFocus\n");
  log.Write("Focus out");
  EXPECT_EQ(ReadAll(file), "earlier run\nFocus\nFocus out\n");
  fs::remove(file);
}

TEST(LogTest, MemoryLogKeepsLinesAndTellsItsListener) {
  platform::MemoryLog log;
  std::vector<std::string> heard;
  log.listener = [&heard](std::string_view line) { heard.emplace_back(line); };
  log.Write("Banner shown");
  log.Write("Locked");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Banner shown", "Locked"}));
  EXPECT_EQ(heard, log.Lines());
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, LogToPrefersTheGivenLogThenTheInstalledOne) {
  platform::MemoryLog given;
  platform::MemoryLog installed;
  platform::Services services;
  services.log = &installed;
  platform::InstallServices(&services);
  platform::LogTo(&given, "to the given log");
  platform::LogTo(nullptr, "to the installed log");
  platform::InstallServices(nullptr);
  EXPECT_EQ(given.Lines(), (std::vector<std::string>{"to the given log"}));
  EXPECT_EQ(installed.Lines(), (std::vector<std::string>{"to the installed log"}));
}

}  // namespace
