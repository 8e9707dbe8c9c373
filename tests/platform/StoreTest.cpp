#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "DataDirectory.h"
#include "GameTypes.h"
#include "KeyValueStore.h"
#include "Log.h"
#include "SqliteStore.h"
#include "StoreBatch.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::IKeyValueStore;
using platform::MemoryLog;
using platform::MemoryStore;
using platform::SqliteStore;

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

// Runs `work` in a child process, which kills itself at its end (while the store is still open);
// the store file is then reopened as the next start of the game would.
void RunKilledChild(const std::function<void()>& work) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SqliteStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  { SqliteStore(file).SetString("Theme", "Animals"); }

  RunKilledChild([&] {
    SqliteStore store(file);
    store.SetInt("Saved hearts", 2);
    store.SetString("Theme", "Food");
    raise(SIGKILL);
  });

  MemoryLog log;
  SqliteStore reopened(file, &log);
  EXPECT_EQ(reopened.GetInt("Saved hearts"), 2);
  EXPECT_EQ(reopened.GetString("Theme"), "Food");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStoreTest, ABatchIsKeptWholeOrNotAtAllAcrossAKill) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  {
    SqliteStore store(file);
    store.SetInt("Saved hearts", 1);
    store.SetInt("Saved date minutes", 10);
  }
  // Killed inside a batch, after an inner batch's commit: nothing of it is kept.
  RunKilledChild([&] {
    SqliteStore store(file);
    store.BeginBatch();
    store.SetInt("Saved hearts", 3);
    {
      platform::StoreBatch inner(store);
      store.SetInt("Saved date minutes", 40);
    }
    if (store.GetInt("Saved date minutes") != 40) _exit(1);
    raise(SIGKILL);
  });
  {
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("Saved hearts"), 1);
    EXPECT_EQ(store.GetInt("Saved date minutes"), 10);
  }
  // Killed right after the commit: all of it is kept.
  RunKilledChild([&] {
    SqliteStore store(file);
    store.BeginBatch();
    store.SetInt("Saved hearts", 4);
    store.SetInt("Saved date minutes", 50);
    store.DeleteKey("Theme");
    store.CommitBatch();
    store.BeginBatch();
    store.SetInt("Saved hearts", 0);
    raise(SIGKILL);
  });
  MemoryLog log;
  SqliteStore store(file, &log);
  EXPECT_EQ(store.GetInt("Saved hearts"), 4);
  EXPECT_EQ(store.GetInt("Saved date minutes"), 50);
  EXPECT_TRUE(log.Lines().empty());
}

// Runs SQL on a store file as another program would, beside the store: SQLITE_OK, or the code of
// the open or the statement that failed.
int ExecuteSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  int result = sqlite3_open(file.c_str(), &db);
  if (result == SQLITE_OK) result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return result;
}

std::string ValidStoreBytes(const fs::path& folder) {
  const fs::path source = folder / "source.sqlite";
  {
    SqliteStore store(source);
    for (int i = 0; i < 200; ++i) store.SetString("key " + std::to_string(i), std::string(50, 'v'));
  }
  // Folded into the main file, so its bytes are the whole store.
  ExecuteSql(source, "PRAGMA journal_mode = DELETE");
  return ReadBytes(source);
}

// Each damaged file is kept aside under a timed name, one line says so and where it went, a
// fresh store takes the values, and the next start opens that store without another word.
TEST(SqliteStoreTest, EveryKindOfDamagedFileIsSetAsideOnceAndPlayGoesOn) {
  TempFolder source;
  const std::string valid = ValidStoreBytes(source.Path());
  ASSERT_GT(valid.size(), 8192u);
  const std::pair<const char*, std::string> damaged[] = {
      {"one byte", "x"},
      {"zero-filled", std::string(8192, '\0')},
      {"truncated inside its pages", valid.substr(0, valid.size() / 2)},
      {"truncated inside its header", valid.substr(0, 50)},
      {"text", "Saved hearts = 5\n"},
      {"a page of another file", std::string("SQLite format 3") + std::string(4000, '\x7f')},
  };
  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder.Path() / "store.sqlite";
    WriteBytes(file, bytes);
    MemoryLog log;
    {
      SqliteStore store(file, &log);
      EXPECT_EQ(store.Entries().size(), 0u);
      store.SetInt("Saved hearts", 2);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    const auto copies = AsideCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), bytes);
    EXPECT_NE(log.Lines()[0].find(copies[0].string()), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("started a fresh store"), std::string::npos) << log.Lines()[0];

    SqliteStore reopened(file, &log);
    EXPECT_EQ(reopened.GetInt("Saved hearts"), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(AsideCopies(folder.Path()).size(), 1u);
  }
}

// An earlier version made a new store in two commits, the table and then the layout version; a
// kill between them left the table alone. That file is ours: finished, not set aside.
TEST(SqliteStoreTest, AHalfMadeStoreOfOurOwnIsFinishedAndKept) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  ASSERT_EQ(ExecuteSql(file,
                       "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                       "WITHOUT ROWID; INSERT INTO entries VALUES ('Saved hearts', 3)"),
            SQLITE_OK);

  MemoryLog log;
  { EXPECT_EQ(SqliteStore(file, &log).GetInt("Saved hearts"), 3); }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("half-made"), std::string::npos) << log.Lines()[0];
  EXPECT_TRUE(AsideCopies(folder.Path()).empty());
  { EXPECT_EQ(SqliteStore(file, &log).GetInt("Saved hearts"), 3); }
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SqliteStoreTest, AHandEditedIntegerBeyond32BitsReadsAsTheNearestAndIsLogged) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  { SqliteStore(file).SetInt("Saved hearts", 1); }
  ASSERT_EQ(ExecuteSql(file,
                       "INSERT OR REPLACE INTO entries VALUES ('Saved hearts', 1099511627781),"
                       " ('Tutorial step', -4294967296)"),
            SQLITE_OK);

  MemoryLog log;
  SqliteStore store(file, &log);
  EXPECT_EQ(store.GetInt("Saved hearts"), std::numeric_limits<std::int32_t>::max());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("1099511627781 under \"Saved hearts\""), std::string::npos)
      << log.Lines()[0];
  EXPECT_EQ(store.GetInt("Tutorial step"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(log.Lines().size(), 2u);
}

// Runs `work` in a child process whose files cannot grow past `bytes` (a full disk that holds
// for root too); the child's exit status is the test's.
void RunOnAFullDisk(rlim_t bytes, const std::function<bool()>& work) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A full disk mid-run: one line, then every value the game set, in a batch or not, reads back
// from memory for the rest of the run, and the file keeps what it last committed.
TEST(SqliteStoreTest, AFullDiskKeepsTheValuesInMemoryWithOneLine) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  { SqliteStore(file).SetString("Theme", "Food"); }
  std::error_code noLog;
  const auto walSize = fs::file_size(file.string() + "-wal", noLog);
  const auto size = fs::file_size(file) + (noLog ? 0 : walSize);
  // Room for the shared-memory index and the log of a few small writes, not for a long text.
  RunOnAFullDisk(size + 65536, [&] {
    MemoryLog log;
    SqliteStore store(file, &log);
    store.SetInt("Saved hearts", 3);
    {
      platform::StoreBatch batch(store);
      store.SetInt("Saved date minutes", 12);
      store.SetString("Language", std::string(100'000, 'x'));
      store.SetInt("Saved hearts", 4);
    }
    store.SetInt("Tutorial step", 7);
    return log.Lines().size() == 1 &&
           log.Lines()[0].find("cannot be written") != std::string::npos &&
           store.GetString("Theme") == "Food" && store.GetInt("Saved hearts") == 4 &&
           store.GetInt("Saved date minutes") == 12 && store.GetInt("Tutorial step") == 7 &&
           store.GetString("Language")->size() == 100'000;
  });
  MemoryLog log;
  SqliteStore store(file, &log);
  EXPECT_EQ(store.GetString("Theme"), "Food");
  EXPECT_EQ(store.GetInt("Saved date minutes"), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(AsideCopies(folder.Path()).empty());
}

// A disk that takes nothing from the start: no file is set aside, one line, and play goes on in
// memory from the values the file holds.
TEST(SqliteStoreTest, AStoreThatCannotBeWrittenAtAllStartsFromItsValuesInMemory) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  { SqliteStore(file).SetString("Theme", "Animals"); }
  RunOnAFullDisk(0, [&] {
    MemoryLog log;
    SqliteStore store(file, &log);
    store.SetInt("Saved hearts", 2);
    return log.Lines().size() == 1 && store.GetString("Theme") == "Animals" &&
           store.GetInt("Saved hearts") == 2;
  });
  SqliteStore store(file);
  EXPECT_EQ(store.GetString("Theme"), "Animals");
  EXPECT_TRUE(AsideCopies(folder.Path()).empty());
}

// A disk that takes nothing at the first start: no file is set aside, one line, play in memory.
TEST(SqliteStoreTest, AStoreThatCannotBeCreatedPlaysInMemoryWithoutSettingAnythingAside) {
  TempFolder folder;
  const fs::path file = folder.Path() / "store.sqlite";
  RunOnAFullDisk(0, [&] {
    MemoryLog log;
    SqliteStore store(file, &log);
    platform::StoreBatch batch(store);
    store.SetInt("Saved hearts", 2);
    return log.Lines().size() == 1 && store.GetInt("Saved hearts") == 2;
  });
  EXPECT_TRUE(AsideCopies(folder.Path()).empty());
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
  ASSERT_EQ(ExecuteSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"), SQLITE_OK);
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
    EXPECT_EQ(ExecuteSql(copy, "SELECT points FROM scores"), SQLITE_OK) << copy;
  }
}

// A FIFO, a folder or a device in the store's place is refused before anything opens it (a FIFO
// would wait for a writer for good), with one line, and play goes on in memory. The test's ctest
// time bound turns a return of the hang into a failure.
TEST(SqliteStoreTest, AStoreThatIsNotARegularFileIsRefusedAndPlayGoesOnInMemory) {
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    TempFolder folder;
    const fs::path file = folder.Path() / "store.sqlite";
    if (std::string_view(kind) == "fifo") {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    } else {
      fs::create_directory(file);
    }
    MemoryLog log;
    platform::SqliteStore store(file, &log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("is not a regular file"), std::string::npos) << log.Lines()[0];
    store.SetInt("Saved hearts", 3);
    EXPECT_EQ(store.GetInt("Saved hearts"), 3);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
}

TEST(SqliteStoreTest, PlaysOnInMemoryWhenNoFileCanBeMade) {
  TempFolder folder;
  WriteBytes(folder.Path() / "blocked", "a file where the folder should be");
  MemoryLog log;
  SqliteStore store(folder.Path() / "blocked" / "store.sqlite", &log);
  store.SetString("Language", "English");
  {
    platform::StoreBatch batch(store);
    store.SetInt("Saved hearts", 4);
  }
  EXPECT_EQ(store.GetString("Language"), "English");
  EXPECT_EQ(store.GetInt("Saved hearts"), 4);
  EXPECT_EQ(log.Lines().size(), 1u);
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
    EXPECT_EQ(platform::DefaultDataDirectory("cryptophrase"), fs::path("/data/home/cryptophrase"));
  }
  ScopedEnvironment home("HOME", "/home/player");
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedEnvironment xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(platform::DefaultDataDirectory("cryptophrase"),
              fs::path("/home/player/.local/share/cryptophrase"));
  }
}

// A folder that exists is the player's (--data-dir ., a shared folder): its permissions stay.
TEST(DataDirectoryTest, LeavesAnExistingFoldersPermissionsAlone) {
  TempFolder folder;
  const fs::path shared = folder.Path() / "shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0775), 0);
  platform::EnsurePrivateDirectory(shared);
  platform::SqliteStore(shared / "store.sqlite").SetInt("Saved hearts", 2);
  struct stat info {};
  ASSERT_EQ(stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0775u);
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
