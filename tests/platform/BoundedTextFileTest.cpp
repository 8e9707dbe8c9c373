#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AnalyticsSdk.h"
#include "BoundedTextFile.h"
#include "Log.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::BoundedTextFile;

std::string Numbered(int number) {
  return "line " + std::to_string(number) + " " + std::string(20, '.');
}

// What is kept is the newest lines, whole and in order, up to the last one written.
void ExpectNewestWholeLines(const std::vector<std::string>& lines, int last) {
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], Numbered(last - int(lines.size() - 1 - i))) << i;
  }
}

// Past its bound the file keeps its newest whole lines, half the bound's worth, by a copy renamed
// over it; a copy a kill left half-made beside it is written afresh.
TEST(BoundedTextFileTest, PastItsBoundTheFileKeepsItsNewestWholeLines) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "log.txt";
  std::ofstream(file.string() + ".trimmed") << "left by a kill mid-copy";
  BoundedTextFile bounded(file, 1000);
  for (int number = 1; number <= 300; ++number) {
    bounded.Append(Numbered(number));
    ASSERT_LE(fs::file_size(file), 1000u + Numbered(number).size() + 1) << number;
  }
  const auto lines = FileLines(file);
  ExpectNewestWholeLines(lines, 300);
  EXPECT_GE(fs::file_size(file), 500u - Numbered(300).size());
  EXPECT_FALSE(fs::exists(file.string() + ".trimmed"));
}

// A file an earlier run left past the bound (an older program) is brought under it at the start.
TEST(BoundedTextFileTest, AFileLeftPastItsBoundIsTrimmedWhenOpened) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "events.jsonl";
  {
    std::ofstream earlier(file, std::ios::binary);
    for (int number = 1; number <= 500; ++number) earlier << Numbered(number) << '\n';
  }
  BoundedTextFile bounded(file, 1000);
  EXPECT_LE(fs::file_size(file), 500u);
  bounded.Append(Numbered(501));
  ExpectNewestWholeLines(FileLines(file), 501);
}

// A FIFO in the file's place would hold the start until a reader came: it is left alone.
TEST(BoundedTextFileTest, AFifoInItsPlaceIsNotOpened) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "log.txt";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  BoundedTextFile bounded(file, 1000);
  EXPECT_FALSE(bounded.IsOpen());
  bounded.Append("nothing waits");
  EXPECT_TRUE(fs::is_fifo(file));
}

// The debug log and the analytics events both stay near a megabyte however long the game runs.
TEST(BoundedTextFileTest, TheLogAndTheEventsFileStayNearAMegabyte) {
  const std::vector<std::pair<const char*, std::function<std::function<void(int)>(fs::path)>>>
      files{
          {"log.txt",
           [](fs::path file) {
             auto log = std::make_shared<platform::ConsoleFileLog>(file, false);
             return [log](int number) { log->Write(Numbered(number)); };
           }},
          {"events.jsonl",
           [](fs::path file) {
             auto sink = platform::JsonLinesSink(file, [] { return "2026-01-01T12:00:00"; });
             return [sink](int number) { sink(Numbered(number)); };
           }},
      };
  for (const auto& [name, open] : files) {
    SCOPED_TRACE(name);
    const TempFolder folder;
    const fs::path file = folder.Path() / name;
    const auto write = open(file);
    constexpr int LINES = 60'000;  // about three megabytes
    for (int number = 1; number <= LINES; ++number) write(number);
    EXPECT_LE(fs::file_size(file), BoundedTextFile::MAXBYTES + 200);
    EXPECT_GE(fs::file_size(file), BoundedTextFile::MAXBYTES / 2 - 200);
    const auto lines = FileLines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(Numbered(LINES)), std::string::npos) << lines.back();
  }
}

}  // namespace
