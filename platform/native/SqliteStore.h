#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeyValueStore.h"

namespace platform {

class ILog;

// SQLite file; every write or batch is committed at once (WAL journal, synchronous=FULL), so it
// survives the process being killed right after it and a power loss too. A damaged file (not a
// database, truncated, failing the quick check, another layout) is renamed aside to
// "<name>.damaged-<UTC time>" (never overwritten), logged in one line, and a fresh store is used.
// When no file can be used or written (no folder, a folder that cannot be written, a full disk,
// a file locked by another process) one line is logged and the values live on in memory for the
// run. Lines go to `log`, else the installed services' log, else stderr.
class SqliteStore : public IKeyValueStore {
 public:
  explicit SqliteStore(std::filesystem::path file, ILog* log = nullptr);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void BeginBatch() override;
  void CommitBatch() override;
  bool HasKey(std::string_view key) const override;
  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  std::vector<StoredEntry> Entries() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
