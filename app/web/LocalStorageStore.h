#pragma once

#include <map>
#include <optional>
#include <string>

#include "KeyValueStore.h"
#include "Log.h"

// The store on the browser's localStorage: every change is written through at once, so a reload
// right after it finds it. Values keep their type in the stored text ("i:5", "s:on"). A stored
// text of another form is damaged: it is logged in one line at start and reads as not stored of
// either type, as the game's rules for odd values expect, and the other values are kept. When
// the values cannot be read at all, that is logged in one line and nothing is written: play goes
// on in memory, and the next visit finds the stored values as they were. When a write is refused
// or the storage is full, that is logged in one line and play goes on with the values of this
// visit.
// A batch goes to the page as one journal that is written first and applied after, so a page
// closed half-way finishes it at the next start.
class LocalStorageStore : public platform::IKeyValueStore {
 public:
  explicit LocalStorageStore(platform::ILog* log = nullptr);

  // The values read again, now with the page's durable copy of them, which the page reads while
  // the loading screen is drawn and which may hold newer ones. Until then the store holds
  // localStorage's values for the loading screen to read, and nothing is written to it. This
  // read is the one that logs damaged values and storage that cannot be read.
  void Reload();

  void BeginBatch() override { ++_batchDepth; }
  void CommitBatch() override;

  bool HasKey(std::string_view key) const override;
  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  std::vector<platform::StoredEntry> Entries() const override;

  // The stored text of a value, and back; nothing for a damaged text.
  static std::string Encode(const platform::StoredValue& value);
  static std::optional<platform::StoredValue> Decode(std::string_view text);

 private:
  void Load(bool logged);
  void Keep(const std::string& key, std::optional<platform::StoredValue> value, bool logged);
  void Write(std::string_view key, const platform::StoredValue& value);
  void Refused(int written);

  using Change = std::optional<std::string>;  // the stored text, or nothing for a deletion
  void Send(const std::string& key, const Change& change);

  // A damaged value is kept as nothing: the key is there, its value unreadable.
  std::map<std::string, std::optional<platform::StoredValue>, std::less<>> _values;
  std::map<std::string, Change> _batch;
  int _batchDepth = 0;
  platform::ILog* _log;
  bool _refusalLogged = false;
  bool _visitOnly = false;
};
