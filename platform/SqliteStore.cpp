#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "KeyValueStore.h"
#include "Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The one table. Its text is compared with the stored schema, so any other layout is refused.
constexpr const char* CREATETABLE =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr int SCHEMAVERSION = 1;

constexpr std::array<const char*, 3> SIDEFILESUFFIXES{"-wal", "-shm", "-journal"};

// Why a file could not be used, and whether that is the file's fault (set it aside) or the
// moment's (a lock held by another process: leave the file alone).
struct OpenProblem {
  std::string what;
  bool fileAtFault = true;
};

std::string ErrorText(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

bool IsLockError(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

OpenProblem ProblemOf(sqlite3* db, std::string prefix) {
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
  return {std::move(prefix) + ErrorText(db), !IsLockError(code)};
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a fixed query; nullopt when it fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<std::string> result;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
  } else if (rc == SQLITE_DONE) {
    result = "";
  }
  sqlite3_finalize(statement);
  return result;
}

// Checks the file and brings a new one to the current layout.
std::optional<OpenProblem> CheckAndPrepare(sqlite3* db) {
  const auto check = QueryText(db, "PRAGMA quick_check");
  if (!check) return ProblemOf(db, "cannot be read: ");
  if (*check != "ok") return OpenProblem{"failed its check: " + *check};
  const auto tables = QueryText(db, "SELECT count(*) FROM sqlite_master");
  const auto schema = QueryText(db, "SELECT group_concat(sql, ';') FROM sqlite_master");
  const auto version = QueryText(db, "PRAGMA user_version");
  if (!tables || !schema || !version) return ProblemOf(db, "cannot be read: ");
  if (*tables == "0") {
    const std::string create =
        std::string(CREATETABLE) + "; PRAGMA user_version = " + std::to_string(SCHEMAVERSION);
    if (!Exec(db, create.c_str())) return ProblemOf(db, "cannot be written: ");
  } else if (*schema != CREATETABLE || *version != std::to_string(SCHEMAVERSION)) {
    return OpenProblem{"is not a store of this game"};
  }
  // WAL with FULL syncs each commit's log: durable across a crash and a power loss, and cheap for
  // the few writes a game makes. A file system without WAL keeps the rollback journal.
  Exec(db, "PRAGMA journal_mode = WAL");
  if (!Exec(db, "PRAGMA synchronous = FULL")) return ProblemOf(db, "cannot be set up: ");
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &parts);
  return text.data();
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// "<name>.damaged-<stamp>", then "-2", "-3", ... so an earlier copy is never replaced.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  fs::path candidate = base;
  for (int n = 2; Exists(candidate) || Exists(candidate.string() + "-wal"); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Moves the file and its journal files aside together, so the copy can still be opened.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
  const fs::path aside = FreeAsideName(file);
  std::error_code code;
  fs::rename(file, aside, code);
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  for (const char* suffix : SIDEFILESUFFIXES) {
    const fs::path side = file.string() + suffix;
    if (Exists(side)) fs::rename(side, aside.string() + suffix, code);
  }
  return aside;
}

// Every missing folder on the way is made user-only too; the last one is made so if it existed.
std::optional<std::string> MakePrivateDirectory(const fs::path& directory) {
  fs::path partial;
  for (const fs::path& part : directory) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return "Cannot create the folder " + partial.string() + ": " + std::strerror(errno);
    }
  }
  if (::chmod(directory.c_str(), 0700) != 0) {
    return "Cannot make the folder " + directory.string() + " private: " + std::strerror(errno);
  }
  return std::nullopt;
}

struct Statement {
  sqlite3_stmt* handle = nullptr;
  // Ready for a new use: previous run reset and bindings cleared.
  sqlite3_stmt* Fresh() const {
    sqlite3_reset(handle);
    sqlite3_clear_bindings(handle);
    return handle;
  }
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

StoredEntry ReadEntry(sqlite3_stmt* statement) {
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
    return {std::move(keyText), static_cast<std::int32_t>(sqlite3_column_int64(statement, 1))};
  }
  const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
  return {std::move(keyText),
          std::string(value ? value : "",
                      static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)))};
}

}  // namespace

struct SqliteStore::Impl {
  fs::path file;
  ILog* log = nullptr;
  sqlite3* db = nullptr;
  Statement get;
  Statement set;
  Statement erase;
  Statement all;

  ~Impl() { Close(); }

  std::optional<OpenProblem> TryOpen(const std::string& name, int flags) {
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      auto problem = ProblemOf(db, "cannot be opened: ");
      Close();
      return problem;
    }
    sqlite3_busy_timeout(db, 2000);
    auto problem = CheckAndPrepare(db);
    if (!problem) problem = PrepareStatements();
    if (problem) Close();
    return problem;
  }

  std::optional<OpenProblem> PrepareStatements() {
    const std::array<std::pair<Statement*, const char*>, 4> queries{{
        {&get, "SELECT key, value FROM entries WHERE key = ?1"},
        {&set, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)"},
        {&erase, "DELETE FROM entries WHERE key = ?1"},
        {&all, "SELECT key, value FROM entries ORDER BY key"},
    }};
    for (const auto& [statement, sql] : queries) {
      if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->handle, nullptr) !=
          SQLITE_OK) {
        return ProblemOf(db, "cannot be used: ");
      }
    }
    return std::nullopt;
  }

  void Close() {
    for (Statement* statement : {&get, &set, &erase, &all}) {
      sqlite3_finalize(statement->handle);
      statement->handle = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  void Open() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const auto problem = TryOpen(file.string(), flags);
    if (!problem) return;
    const std::string name = "The store " + file.string() + " " + problem->what;
    if (!problem->fileAtFault || !Exists(file)) return OpenInMemory(name);
    std::string error;
    const auto aside = SetAside(file, error);
    if (!aside) return OpenInMemory(name + " and cannot be moved aside (" + error + ")");
    if (const auto again = TryOpen(file.string(), flags)) {
      return OpenInMemory(name + "; kept it as " + aside->string() + ", and a new one " +
                          again->what);
    }
    LogTo(log, name + "; kept it as " + aside->string() + " and started a fresh store");
  }

  void OpenInMemory(const std::string& reason) {
    LogTo(log, reason + "; progress is kept in memory for this run only");
    TryOpen(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
  }

  std::optional<StoredEntry> Find(std::string_view key) const {
    if (!db) return std::nullopt;
    sqlite3_stmt* statement = get.Fresh();
    BindKey(statement, key);
    std::optional<StoredEntry> entry;
    if (sqlite3_step(statement) == SQLITE_ROW) entry = ReadEntry(statement);
    sqlite3_reset(statement);
    return entry;
  }

  void Run(const Statement& statement, std::string_view key, const char* action) {
    if (!db) return;
    if (sqlite3_step(statement.handle) != SQLITE_DONE) {
      LogTo(log, std::string("Cannot ") + action + " \"" + std::string(key) + "\" in the store " +
                     file.string() + ": " + ErrorText(db));
    }
    sqlite3_reset(statement.handle);
  }
};

SqliteStore::SqliteStore(fs::path file, ILog* log) : _impl(std::make_unique<Impl>()) {
  _impl->file = std::move(file);
  _impl->log = log;
  const fs::path folder = _impl->file.parent_path();
  // A folder that cannot be made shows in the open failure's line.
  if (!folder.empty() && !Exists(folder)) MakePrivateDirectory(folder);
  _impl->Open();
}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::HasKey(std::string_view key) const {
  return _impl->Find(key).has_value();
}

std::optional<std::int32_t> SqliteStore::GetInt(std::string_view key) const {
  auto entry = _impl->Find(key);
  if (!entry) return std::nullopt;
  if (const auto* value = std::get_if<std::int32_t>(&entry->value)) return *value;
  return std::nullopt;
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) const {
  auto entry = _impl->Find(key);
  if (!entry) return std::nullopt;
  if (auto* value = std::get_if<std::string>(&entry->value)) return std::move(*value);
  return std::nullopt;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  if (!_impl->db) return;
  sqlite3_stmt* statement = _impl->set.Fresh();
  BindKey(statement, key);
  sqlite3_bind_int(statement, 2, value);
  _impl->Run(_impl->set, key, "save");
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (!_impl->db) return;
  sqlite3_stmt* statement = _impl->set.Fresh();
  BindKey(statement, key);
  sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  _impl->Run(_impl->set, key, "save");
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!_impl->db) return;
  BindKey(_impl->erase.Fresh(), key);
  _impl->Run(_impl->erase, key, "delete");
}

std::vector<StoredEntry> SqliteStore::Entries() const {
  std::vector<StoredEntry> entries;
  if (!_impl->db) return entries;
  sqlite3_stmt* statement = _impl->all.Fresh();
  while (sqlite3_step(statement) == SQLITE_ROW) entries.push_back(ReadEntry(statement));
  sqlite3_reset(statement);
  return entries;
}

fs::path DefaultDataDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / "cryptophrase";
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : ".";
  }
  return fs::path(home) / ".local" / "share" / "cryptophrase";
}

void EnsurePrivateDirectory(const fs::path& directory) {
  if (const auto problem = MakePrivateDirectory(directory)) LogTo(nullptr, *problem);
}

}  // namespace platform
