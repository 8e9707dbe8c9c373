// Any bytes as the Countries theme's card data file. The loader yields the card data or nothing
// with one log line; the content checker goes through that content in bounded time, naming each
// broken rule in a bounded line; and the game started on it, on a first run and on a player's
// store past the first levels, plays on with every count in range.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "ContentCheck.h"
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "GameContent.h"
#include "ScratchDirectory.h"
#include "ThemeCardData.h"

namespace {

using fuzzcheck::Require;

constexpr std::string_view ASSETPATH = "Themes/Countries";

// The game's own levels and other cards, with the Countries card left to the input.
const std::filesystem::path& Content() {
  static const ScratchDirectory folder;
  static const bool made = [] {
    namespace fs = std::filesystem;
    const fs::path game = GameContentDirectory();
    fs::create_directories(folder.Path() / "Themes");
    fs::create_directory_symlink(game / "Levels", folder.Path() / "Levels");
    for (const char* theme : {"Animals.json", "Food.json"}) {
      fs::copy_file(game / "Themes" / theme, folder.Path() / "Themes" / theme);
    }
    return true;
  }();
  Require(made, "the content folder could not be made");
  return folder.Path();
}

std::unique_ptr<platform::IKeyValueStore> PlayersStore(bool veteran) {
  auto store = std::make_unique<platform::MemoryStore>();
  if (veteran) {
    store->SetInt("Tutorial step", 7);
    store->SetInt("CardLevelCountries", 12);
    store->SetInt("Saved hearts", 2);
  }
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& content = Content();
  fuzzcheck::WriteFile(content / (std::string(ASSETPATH) + ".json"), data, size);

  platform::MemoryLog loadLog;
  const auto card = platform::AssetDatabase(content, &loadLog).Load<ThemeCardData>(ASSETPATH);
  Require(loadLog.Lines().size() == (card ? 0u : 1u),
          "a card data file was not reported in exactly one line when it could not be loaded");
  fuzzcheck::RequireBoundedLines(loadLog.Lines());

  {
    ContentCheck check(content);
    fuzzcheck::RequireBoundedLines(check.Run());
  }
  for (const bool veteran : {false, true}) {
    FuzzGame game(PlayersStore(veteran), content);
    game.PlayAndCheck(90.0);
  }
  return 0;
}
