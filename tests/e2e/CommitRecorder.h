#pragma once

#include <string_view>
#include <vector>

#include "KeyValueStore.h"

// A store in front of another that adds to `kept` a copy of everything stored after each commit
// (a write outside a batch, or the end of the outermost batch), and one of the store as it was
// at the start: each copy is what a process killed just then would leave.
class CommitRecorder : public platform::IKeyValueStore {
 public:
  CommitRecorder(platform::MemoryStore& store, std::vector<platform::MemoryStore>& kept)
      : _store(store), _kept(kept) {
    Record();
  }

  void BeginBatch() override { ++_depth; }
  void CommitBatch() override {
    if (_depth > 0 && --_depth == 0) Record();
  }
  bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
  std::optional<std::int32_t> GetInt(std::string_view key) const override {
    return _store.GetInt(key);
  }
  std::optional<std::string> GetString(std::string_view key) const override {
    return _store.GetString(key);
  }
  void SetInt(std::string_view key, std::int32_t value) override {
    _store.SetInt(key, value);
    Committed();
  }
  void SetString(std::string_view key, std::string_view value) override {
    _store.SetString(key, value);
    Committed();
  }
  void DeleteKey(std::string_view key) override {
    _store.DeleteKey(key);
    Committed();
  }
  std::vector<platform::StoredEntry> Entries() const override { return _store.Entries(); }

 private:
  void Committed() {
    if (_depth == 0) Record();
  }
  void Record() { _kept.push_back(_store); }

  platform::MemoryStore& _store;
  std::vector<platform::MemoryStore>& _kept;
  int _depth = 0;
};
