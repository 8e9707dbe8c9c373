#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

#include "Assets.h"
#include "DataDirectory.h"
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
// moment's or the place's (a lock, a full disk, a folder that cannot be written: leave it alone).
struct OpenProblem {
  std::string what;
  bool fileAtFault = true;
};

// SQLite's own message, which can name what a damaged file holds: cut as any outside text.
std::string ErrorText(sqlite3* db) {
  return db ? ShownText(sqlite3_errmsg(db)) : "out of memory";
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

OpenProblem ProblemOf(sqlite3* db, std::string prefix) {
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
  return {std::move(prefix) + ErrorText(db), IsDamage(code)};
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

// SQLite takes a file too short for its header (one byte, say) for an empty database and would
// write a fresh store over it without a word; any file with bytes must start with the header.
std::optional<OpenProblem> CheckHeader(const fs::path& file) {
  static constexpr std::string_view HEADER{"SQLite format 3\0", 16};
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size == 0) return std::nullopt;
  std::array<char, HEADER.size()> start{};
  std::ifstream stream(file, std::ios::binary);
  stream.read(start.data(), start.size());
  if (stream.gcount() == static_cast<std::streamsize>(start.size()) &&
      std::string_view(start.data(), start.size()) == HEADER) {
    return std::nullopt;
  }
  return OpenProblem{"is not a database (" + std::to_string(size) +
                     " bytes without the SQLite header)"};
}

// A new file gets the table and the layout version in one transaction, so a kill leaves either
// an empty file or a whole store.
std::optional<OpenProblem> CreateLayout(sqlite3* db) {
  const std::string create = std::string("BEGIN IMMEDIATE; ") + CREATETABLE +
                             "; PRAGMA user_version = " + std::to_string(SCHEMAVERSION) +
                             "; COMMIT";
  if (Exec(db, create.c_str())) return std::nullopt;
  auto problem = ProblemOf(db, "cannot be written: ");
  Exec(db, "ROLLBACK");
  return problem;
}

// Checks the file and brings a new one, or one an earlier version left half-made (its table
// without the layout version), to the current layout; `note` tells of the latter.
std::optional<OpenProblem> CheckAndPrepare(sqlite3* db, std::string& note) {
  const auto check = QueryText(db, "PRAGMA quick_check");
  if (!check) return ProblemOf(db, "cannot be read: ");
  if (*check != "ok") return OpenProblem{"failed its check: " + ShownText(*check)};
  const auto tables = QueryText(db, "SELECT count(*) FROM sqlite_master");
  const auto schema = QueryText(db, "SELECT group_concat(sql, ';') FROM sqlite_master");
  const auto version = QueryText(db, "PRAGMA user_version");
  if (!tables || !schema || !version) return ProblemOf(db, "cannot be read: ");
  if (*tables == "0") {
    if (auto problem = CreateLayout(db)) return problem;
  } else if (*schema == CREATETABLE && *version == "0") {
    const std::string finish = "PRAGMA user_version = " + std::to_string(SCHEMAVERSION);
    if (!Exec(db, finish.c_str())) return ProblemOf(db, "cannot be written: ");
    note = "was left half-made (no layout version); finished it and kept its values";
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

// Something other than a file (a FIFO, a device, a folder) stands there. Opening a FIFO waits for a
// writer and a device reads for ever, so only a file is ever opened as a store.
bool IsNotAFile(const fs::path& path) {
  std::error_code error;
  return Exists(path) && !fs::is_regular_file(path, error);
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

// A path as a file: URI takes it, its own special characters escaped.
std::string UriPath(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  std::string escaped;
  for (const char c : (error ? file : absolute).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr std::string_view HEX = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      escaped += {'%', HEX[byte >> 4], HEX[byte & 15]};
    } else {
      escaped += c;
    }
  }
  return escaped;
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

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// A write kept until its batch is committed; no value deletes the key.
struct PendingWrite {
  std::string key;
  std::optional<StoredValue> value;
};

}  // namespace

struct SqliteStore::Impl {
  fs::path file;
  ILog* log = nullptr;
  sqlite3* db = nullptr;
  bool inMemory = false;
  Statement get;
  Statement set;
  Statement erase;
  Statement all;
  int batchDepth = 0;
  // The open batch's writes, replayed in memory should the file fail before its commit.
  std::vector<PendingWrite> pending;

  ~Impl() { Close(); }

  std::optional<OpenProblem> TryOpen(const std::string& name, int flags) {
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      auto problem = ProblemOf(db, "cannot be opened: ");
      Close();
      return problem;
    }
    sqlite3_busy_timeout(db, 2000);
    std::string note;
    auto problem = CheckAndPrepare(db, note);
    if (!problem) problem = PrepareStatements();
    if (problem) {
      Close();
    } else if (!note.empty()) {
      LogTo(log, "The store " + file.string() + " " + note);
    }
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
    if (IsNotAFile(file)) {
      LogTo(log, "The store " + file.string() +
                     " is not a regular file; progress is kept in memory for this run only");
      return StartMemory({});
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    auto problem = CheckHeader(file);
    if (!problem) problem = TryOpen(file.string(), flags);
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

  // The values a file that cannot be written still shows, read without writing anything beside
  // it (a read-only folder, a full disk); nothing when it cannot be read either.
  std::vector<StoredEntry> ReadOnlyCopy() {
    std::vector<StoredEntry> entries;
    if (!Exists(file)) return entries;
    for (const std::string& name : {file.string(), "file:" + UriPath(file) + "?immutable=1"}) {
      if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
              SQLITE_OK &&
          !PrepareStatements()) {
        entries = ReadAll();
      }
      Close();
      if (!entries.empty()) break;
    }
    return entries;
  }

  void OpenInMemory(const std::string& reason) {
    const std::vector<StoredEntry> kept = ReadOnlyCopy();
    LogTo(log, reason + "; progress is kept in memory for this run only" +
                   (kept.empty() ? "" : ", starting from the values the file holds"));
    StartMemory(kept);
  }

  void StartMemory(const std::vector<StoredEntry>& kept) {
    inMemory = true;
    TryOpen(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
    if (!db) return;
    for (const StoredEntry& entry : kept) Apply({entry.key, entry.value});
  }

  // A hand-edited file can hold any integer; a count beyond 32 bits reads as the nearest one.
  StoredEntry ReadEntry(sqlite3_stmt* statement) const {
    std::string key = ColumnText(statement, 0);
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
      return {std::move(key), ColumnText(statement, 1)};
    }
    const std::int64_t stored = sqlite3_column_int64(statement, 1);
    const std::int32_t value = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    if (value != stored) {
      LogTo(log, "The store " + file.string() + " holds " + std::to_string(stored) + " under " +
                     ShownText(key) + ", beyond a 32-bit integer; reading " +
                     std::to_string(value));
    }
    return {std::move(key), value};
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

  std::vector<StoredEntry> ReadAll() const {
    std::vector<StoredEntry> entries;
    if (!db) return entries;
    sqlite3_stmt* statement = all.Fresh();
    while (sqlite3_step(statement) == SQLITE_ROW) entries.push_back(ReadEntry(statement));
    sqlite3_reset(statement);
    return entries;
  }

  // Runs one write on the open file or memory; the error text when it fails.
  std::optional<std::string> Apply(const PendingWrite& write) {
    sqlite3_stmt* statement = (write.value ? set : erase).Fresh();
    BindKey(statement, write.key);
    if (const auto* number = write.value ? std::get_if<std::int32_t>(&*write.value) : nullptr) {
      sqlite3_bind_int(statement, 2, *number);
    } else if (const auto* text = write.value ? std::get_if<std::string>(&*write.value) : nullptr) {
      sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()),
                        SQLITE_TRANSIENT);
    }
    std::optional<std::string> error;
    if (sqlite3_step(statement) != SQLITE_DONE) error = ErrorText(db);
    sqlite3_reset(statement);
    return error;
  }

  void Write(PendingWrite write) {
    if (!db) return;
    pending.push_back(std::move(write));
    if (const auto error = Apply(pending.back())) return MoveToMemory(*error);
    if (batchDepth == 0) pending.clear();
  }

  void Begin() {
    if (batchDepth++ > 0 || !db) return;
    if (!Exec(db, "BEGIN IMMEDIATE")) MoveToMemory(ErrorText(db));
  }

  void Commit() {
    if (batchDepth == 0 || --batchDepth > 0 || !db) return;
    if (!Exec(db, "COMMIT")) MoveToMemory(ErrorText(db));
    pending.clear();
  }

  // The file cannot take more (full disk, read-only folder): what it holds, and the open batch's
  // writes on top, go on in memory, so the game plays on with every value it has set.
  void MoveToMemory(const std::string& error) {
    if (inMemory) {
      LogTo(log, "The store in memory cannot be written: " + error);
      return;
    }
    Exec(db, "ROLLBACK");
    const std::vector<StoredEntry> kept = ReadAll();
    Close();
    LogTo(log, "The store " + file.string() + " cannot be written (" + error +
                   "); progress is kept in memory for this run only");
    StartMemory(kept);
    if (!db) return;
    if (batchDepth > 0) Exec(db, "BEGIN");
    for (const PendingWrite& write : pending) Apply(write);
    if (batchDepth == 0) pending.clear();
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

SqliteStore::~SqliteStore() {
  // A batch left open by its owner's end is still the owner's writes.
  while (_impl->batchDepth > 0) _impl->Commit();
}

void SqliteStore::BeginBatch() {
  _impl->Begin();
}

void SqliteStore::CommitBatch() {
  _impl->Commit();
}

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
  _impl->Write({std::string(key), StoredValue(value)});
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  _impl->Write({std::string(key), StoredValue(std::string(value))});
}

void SqliteStore::DeleteKey(std::string_view key) {
  _impl->Write({std::string(key), std::nullopt});
}

std::vector<StoredEntry> SqliteStore::Entries() const {
  return _impl->ReadAll();
}

}  // namespace platform
