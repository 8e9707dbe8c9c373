#include "TextLibrary.h"

#include "Services.h"

namespace platform {

const TextTable& TextLibrary::Table(std::string_view language) {
  if (const auto found = _tables.find(language); found != _tables.end()) return found->second;
  const std::string path = std::string(FOLDER) + std::string(language);
  const std::string shown = _assets.ShownFile(path);
  std::optional<TextTable> loaded = _assets.Load<TextTable>(path);
  // A malformed table is logged by the loader; a missing one says so here.
  if (!loaded && _assets.FileFor(path) && !_assets.Exists(path)) {
    Log(shown + " is missing; every text shows its key");
  }
  TextTable table(shown, loaded ? loaded->All() : TextTable::Entries{});
  return _tables.emplace(std::string(language), std::move(table)).first->second;
}

}  // namespace platform
