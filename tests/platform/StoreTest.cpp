#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "KeyValueStore.h"
#include "Log.h"

namespace {

namespace fs = std::filesystem;
using platform::IKeyValueStore;
using platform::MemoryLog;
using platform::MemoryStore;
using platform::SqliteStore;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cryptophrase-store-XXXXXX").string();
    _path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(_path, ignored);
  }
  const fs::path& Path() const { return _path; }

 private:
  fs::path _path;
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> AsideCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// The same contract for both stores.
class StoreContract : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "memory") {
      _store = std::make_unique<MemoryStore>();
    } else {
      _store = std::make_unique<SqliteStore>(_folder.Path() / "store.sqlite", &_log);
    }
  }
  IKeyValueStore& Store() { return *_store; }

  TempFolder _folder;
  MemoryLog _log;
  std::unique_ptr<IKeyValueStore> _store;
};

TEST_P(StoreContract, ReadsAValueOnlyAsTheTypeItWasWrittenWith) {
  Store().SetInt("Saved hearts", 3);
  Store().SetString("Theme", "Food");
  EXPECT_TRUE(Store().HasKey("Saved hearts"));
  EXPECT_TRUE(Store().HasKey("Theme"));
  EXPECT_FALSE(Store().HasKey("Sound"));
  EXPECT_EQ(Store().GetInt("Saved hearts"), 3);
  EXPECT_EQ(Store().GetString("Saved hearts"), std::nullopt);
  EXPECT_EQ(Store().GetString("Theme"), "Food");
  EXPECT_EQ(Store().GetInt("Theme"), std::nullopt);
  EXPECT_EQ(Store().GetInt("Sound"), std::nullopt);

  Store().SetString("Saved hearts", "5");
  EXPECT_EQ(Store().GetInt("Saved hearts"), std::nullopt);
  EXPECT_EQ(Store().GetString("Saved hearts"), "5");
  Store().DeleteKey("Theme");
  EXPECT_FALSE(Store().HasKey("Theme"));
  EXPECT_TRUE(_log.Lines().empty());
}

TEST_P(StoreContract, KeepsAwkwardKeysAndValuesExactly) {
  const std::string sqlKey = "'); DROP TABLE entries; --";
  const std::string text = std::string("Уровень \"5\"\n\0tail", 20);
  Store().SetString(sqlKey, text);
  Store().SetString("", "");
  Store().SetInt("min", std::numeric_limits<std::int32_t>::min());
  Store().SetInt("max", std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Store().GetString(sqlKey), text);
  EXPECT_EQ(Store().GetString(""), "");
  EXPECT_EQ(Store().GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Store().GetInt("max"), std::numeric_limits<std::int32_t>::max());

  const auto entries = Store().Entries();
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"", sqlKey, "max", "min"}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreContract, testing::Values("memory", "sqlite"));

TEST(SqliteStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  { SqliteStore(file).SetString("Theme", "Animals"); }

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SqliteStore store(file);
    store.SetInt("Saved hearts", 2);
    store.SetString("Theme", "Food");
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  MemoryLog log;
  SqliteStore reopened(file, &log);
  EXPECT_EQ(reopened.GetInt("Saved hearts"), 2);
  EXPECT_EQ(reopened.GetString("Theme"), "Food");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStoreTest, KeepsADamagedFileAsideAndPlaysOnWithAFreshStore) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  std::string garbage;
  for (int i = 0; i < 300; ++i) garbage += "not a database " + std::to_string(i) + '\n';
  WriteBytes(file, garbage);

  MemoryLog log;
  {
    SqliteStore store(file, &log);
    EXPECT_FALSE(store.HasKey("Saved hearts"));
    store.SetInt("Saved hearts", 4);
    EXPECT_EQ(store.GetInt("Saved hearts"), 4);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  const auto copies = AsideCopies(folder.Path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].filename().string().rfind("store.sqlite.damaged-", 0), 0u);
  EXPECT_EQ(ReadBytes(copies[0]), garbage);
  EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find(copies[0].string()), std::string::npos) << log.Lines()[0];

  SqliteStore reopened(file, &log);
  EXPECT_EQ(reopened.GetInt("Saved hearts"), 4);
  EXPECT_EQ(log.Lines().size(), 1u);
}

void CreateForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST(SqliteStoreTest, SetsAsideAnotherProgramsDatabaseWithoutReplacingAnEarlierCopy) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  MemoryLog log;
  CreateForeignDatabase(file);
  { SqliteStore first(file, &log); }
  CreateForeignDatabase(file);
  { SqliteStore second(file, &log); }

  EXPECT_EQ(log.Lines().size(), 2u);
  const auto copies = AsideCopies(folder.Path());
  ASSERT_EQ(copies.size(), 2u);
  for (const auto& copy : copies) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT points FROM scores", nullptr, nullptr, nullptr), SQLITE_OK)
        << copy;
    sqlite3_close(db);
  }
}

TEST(SqliteStoreTest, PlaysOnInMemoryWhenNoFileCanBeMade) {
  TempFolder folder;
  WriteBytes(folder.Path() / "blocked", "a file where the folder should be");
  MemoryLog log;
  SqliteStore store(folder.Path() / "blocked" / "store.sqlite", &log);
  store.SetString("Language", "English");
  EXPECT_EQ(store.GetString("Language"), "English");
  EXPECT_GE(log.Lines().size(), 1u);
  EXPECT_EQ(ReadBytes(folder.Path() / "blocked"), "a file where the folder should be");
}

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeElseHome) {
  {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(platform::DefaultDataDirectory(), fs::path("/data/home/cryptophrase"));
  }
  ScopedEnvironment home("HOME", "/home/player");
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedEnvironment xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(platform::DefaultDataDirectory(), fs::path("/home/player/.local/share/cryptophrase"));
  }
}

TEST(DataDirectoryTest, CreatesTheFolderAndItsMissingParentsUserOnly) {
  TempFolder folder;
  const fs::path data = folder.Path() / "share" / "cryptophrase";
  platform::EnsurePrivateDirectory(data);
  for (const fs::path& created : {folder.Path() / "share", data}) {
    struct stat info {};
    ASSERT_EQ(stat(created.c_str(), &info), 0) << created;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u) << created;
  }
}

}  // namespace
