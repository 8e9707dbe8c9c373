#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "GameTypes.h"
#include "Log.h"
#include "Services.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

TEST(LogTest, ConsoleFileLogAppendsEachLineToTheFileAtOnce) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "log.txt";
  std::ofstream(file) << "earlier run\n";
  platform::ConsoleFileLog log(file, false);
  log.Write("Focus");
  EXPECT_EQ(ReadAll(file), "earlier run\nFocus\n");
  log.Write("Focus out");
  EXPECT_EQ(ReadAll(file), "earlier run\nFocus\nFocus out\n");
}

// A line in a log file or a transcript is one line whatever a value in it holds.
TEST(LogTest, OneLineEscapesLineBreaksAndControlCharacters) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Focus", "Focus"},
      {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
      {std::string_view("nul\0x\x1b[2J\x7f", 10), "nul\\u0000x\\u001B[2J\\u007F"},
      {"\xC2\x85 \xE2\x80\xA8 \xE2\x80\xA9", "\\u0085 \\u2028 \\u2029"},
      {"Уровень \\n \"5\" \xE2\x80\xA6 \xC2\xA0", "Уровень \\n \"5\" \xE2\x80\xA6 \xC2\xA0"},
      {"cut \xE2\x80", "cut \xE2\x80"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(platform::OneLine(text), line) << text;
}

TEST(LogTest, ConsoleFileLogWritesEachEntryOnOneLine) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "log.txt";
  platform::ConsoleFileLog log(file, false);
  log.Write("Language \"x\nok\" is not Russian or English");
  log.Write("Focus");
  EXPECT_EQ(ReadAll(file), "Language \"x\\nok\" is not Russian or English\nFocus\n");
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
