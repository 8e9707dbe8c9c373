#include "LocalStorageStore.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "Assets.h"
#include "PageCalls.h"
#include "PlainJson.h"

namespace {

constexpr std::string_view INTPREFIX = "i:";
constexpr std::string_view STRINGPREFIX = "s:";

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

LocalStorageStore::LocalStorageStore(platform::ILog* log) : _log(log) {
  Load(false);
}

void LocalStorageStore::Reload() {
  _values.clear();
  _visitOnly = false;
  Load(true);
}

std::string LocalStorageStore::Encode(const platform::StoredValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return std::string(INTPREFIX) + std::to_string(*number);
  }
  return std::string(STRINGPREFIX) + std::get<std::string>(value);
}

std::optional<platform::StoredValue> LocalStorageStore::Decode(std::string_view text) {
  if (text.starts_with(STRINGPREFIX)) return std::string(text.substr(STRINGPREFIX.size()));
  if (!text.starts_with(INTPREFIX)) return std::nullopt;
  const std::string_view digits = text.substr(INTPREFIX.size());
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

void LocalStorageStore::Load(bool logged) {
  const std::unique_ptr<char, FreeDeleter> all(PageStoreAll());
  // The page's own JSON is plain; anything else is read in full, which tells what it is.
  if (const auto plain = all ? platform::PlainJson::Object(all.get()) : std::nullopt) {
    for (const auto& [key, text] : *plain) Keep(key, Decode(text), logged);
    return;
  }
  const nlohmann::json items =
      all ? nlohmann::json::parse(all.get(), nullptr, false) : nlohmann::json();
  if (!items.is_object()) {
    // What could not be read is never written over: the next visit may read it.
    const std::string cause =
        items.is_string() ? items.get<std::string>() : "Browser storage could not be read";
    if (logged) platform::LogTo(_log, cause + "; progress lasts for this visit only");
    _visitOnly = true;
    return;
  }
  for (const auto& [key, text] : items.items()) {
    Keep(key, text.is_string() ? Decode(text.get<std::string>()) : std::nullopt, logged);
  }
}

void LocalStorageStore::Keep(const std::string& key, std::optional<platform::StoredValue> value,
                             bool logged) {
  if (!value && logged) {
    platform::LogTo(_log, "Stored value of " + platform::ShownText(key) +
                              " is damaged; reading it as not stored");
  }
  _values.insert_or_assign(key, std::move(value));
}

bool LocalStorageStore::HasKey(std::string_view key) const {
  return _values.find(key) != _values.end();
}

std::optional<std::int32_t> LocalStorageStore::GetInt(std::string_view key) const {
  const auto found = _values.find(key);
  if (found == _values.end() || !found->second) return std::nullopt;
  if (const auto* number = std::get_if<std::int32_t>(&*found->second)) return *number;
  return std::nullopt;
}

std::optional<std::string> LocalStorageStore::GetString(std::string_view key) const {
  const auto found = _values.find(key);
  if (found == _values.end() || !found->second) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*found->second)) return *text;
  return std::nullopt;
}

void LocalStorageStore::SetInt(std::string_view key, std::int32_t value) {
  Write(key, value);
}

void LocalStorageStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void LocalStorageStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  if (found != _values.end()) _values.erase(found);
  Send(std::string(key), std::nullopt);
}

std::vector<platform::StoredEntry> LocalStorageStore::Entries() const {
  std::vector<platform::StoredEntry> entries;
  for (const auto& [key, value] : _values) {
    if (value) entries.push_back({key, *value});
  }
  return entries;
}

void LocalStorageStore::Write(std::string_view key, const platform::StoredValue& value) {
  _values.insert_or_assign(std::string(key), value);
  Send(std::string(key), Encode(value));
}

void LocalStorageStore::Send(const std::string& key, const Change& change) {
  if (_visitOnly) return;
  if (_batchDepth > 0) {
    _batch.insert_or_assign(key, change);
  } else if (change) {
    Refused(PageStoreSet(key.c_str(), change->c_str()));
  } else {
    Refused(PageStoreRemove(key.c_str()));
  }
}

void LocalStorageStore::CommitBatch() {
  if (_batchDepth == 0 || --_batchDepth > 0 || _batch.empty()) return;
  nlohmann::json changes = nlohmann::json::object();
  for (const auto& [key, change] : _batch) {
    changes[key] = change ? nlohmann::json(*change) : nlohmann::json(nullptr);
  }
  _batch.clear();
  Refused(PageStoreCommit(changes.dump().c_str()));
}

// One line when writes start failing, not one per write; a write that goes through again
// re-arms it.
void LocalStorageStore::Refused(int written) {
  if (written != 0) {
    _refusalLogged = false;
    return;
  }
  if (_refusalLogged) return;
  _refusalLogged = true;
  platform::LogTo(_log, "Browser storage is full or refused; progress lasts for this visit only");
}
