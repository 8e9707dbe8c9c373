#include "StatePrinter.h"

#include <algorithm>
#include <utility>

#include "ScriptLine.h"
#include "Utf.h"

namespace {

std::string CellToken(const LetterBox& cell) {
  const std::string number = std::to_string(cell.Number());
  switch (cell.State()) {
    case LetterBoxState::Hidden:
      return "#";
    case LetterBoxState::Empty:
      return number + "?";
    case LetterBoxState::Green:
      return number + "!";
    case LetterBoxState::Filled:
      return number + "=" + platform::Utf16ToUtf8(cell.Letter());
    case LetterBoxState::Common:
      break;
  }
  return number + "*";
}

std::string SolutionToken(const LetterBox& cell) {
  return cell.State() == LetterBoxState::Hidden ? "#" : platform::Utf16ToUtf8(cell.Letter());
}

std::string_view KeyLook(KeyboardKeyState state) {
  switch (state) {
    case KeyboardKeyState::Green:
      return "green";
    case KeyboardKeyState::Empty:
      return "empty";
    case KeyboardKeyState::Common:
      break;
  }
  return "common";
}

std::string AdLook(bool shown, bool loaded) {
  return shown ? "shown" : loaded ? "loaded" : "none";
}

// One line per board line: the prefix, then a token per cell.
std::vector<std::string> BoardLines(const PhraseField& board, std::string_view prefix,
                                    std::string (*token)(const LetterBox&)) {
  std::vector<std::string> lines;
  const auto& boardLines = board.LettersLines();
  for (std::size_t i = 0; i < boardLines.size(); ++i) {
    std::string line = std::string(prefix) + " " + std::to_string(i) + ":";
    for (const LetterBox* cell : boardLines[i]->LetterBoxes()) line += " " + token(*cell);
    lines.push_back(std::move(line));
  }
  return lines;
}

// The cells and keys show their labels through `print board` and `print keys`.
bool IsCellOrKeyLabel(const platform::GameObject& label) {
  for (const platform::GameObject* object = &label; object; object = object->Parent()) {
    if (object->GetComponent<LetterBox>() || object->GetComponent<KeyboardKey>()) return true;
  }
  return false;
}

// The screen or pop-up (the child of a root), the parent, the label: enough to tell the labels
// apart without the layout objects in between.
std::string LabelPath(const platform::GameObject& label) {
  std::vector<const platform::GameObject*> chain;
  for (const platform::GameObject* object = &label; object; object = object->Parent()) {
    chain.insert(chain.begin(), object);
  }
  const std::size_t first = chain.size() >= 3 ? 1 : 0;
  std::string path = chain[first]->Name();
  for (std::size_t i = std::max(first + 1, chain.size() - 2); i < chain.size(); ++i) {
    path += "/" + chain[i]->Name();
  }
  return path;
}

// Code points, as a terminal lays out the letters of both alphabets.
std::size_t Width(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

constexpr std::size_t GRIDCOLUMN = 5;

// The words in columns of GRIDCOLUMN code points after the prefix, a blank at least between them.
std::string Columns(std::string prefix, const std::vector<std::string>& words) {
  std::string line = std::move(prefix);
  for (std::size_t i = 0; i < words.size(); ++i) {
    line += words[i];
    if (i + 1 < words.size()) {
      line += std::string(GRIDCOLUMN - std::min(GRIDCOLUMN - 1, Width(words[i])), ' ');
    }
  }
  return line;
}

bool IsHiddenLine(const std::vector<LetterBox*>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const LetterBox* cell) { return cell->State() == LetterBoxState::Hidden; });
}

}  // namespace

StatePrinter::StatePrinter(const GameScene& game, const platform::IKeyValueStore& store,
                           const platform::AdSdk::Status& ads)
    : _game(game), _store(store), _ads(ads) {}

const std::vector<std::pair<std::string_view, StatePrinter::Printer>>& StatePrinter::Printers() {
  static const std::vector<std::pair<std::string_view, Printer>> printers{
      {"board", &StatePrinter::Board},   {"solution", &StatePrinter::Solution},
      {"keys", &StatePrinter::Keys},     {"screens", &StatePrinter::Screens},
      {"hearts", &StatePrinter::Hearts}, {"level", &StatePrinter::Level},
      {"store", &StatePrinter::Store},   {"tutorial", &StatePrinter::Tutorial},
      {"ads", &StatePrinter::Ads},       {"texts", &StatePrinter::Texts},
  };
  return printers;
}

std::optional<std::vector<std::string>> StatePrinter::Print(std::string_view subject) const {
  for (const auto& [name, printer] : Printers()) {
    if (name == subject) return (this->*printer)();
  }
  return std::nullopt;
}

std::vector<std::string> StatePrinter::Board() const {
  return BoardLines(*_game.phraseField, "board", &CellToken);
}

std::vector<std::string> StatePrinter::Solution() const {
  return BoardLines(*_game.phraseField, "solution", &SolutionToken);
}

std::vector<std::string> StatePrinter::Keys() const {
  std::string line = "keys:";
  for (const auto& [letter, key] : _game.keyboard->KeyboardValues()) {
    line += " " + platform::Utf16ToUtf8(letter) + ":" + std::string(KeyLook(key->State()));
    if (!key->IsInteractable) line += "/x";
  }
  return {line};
}

std::vector<std::string> StatePrinter::Screens() const {
  std::string line = "screens:";
  for (const auto& [name, object] : _game.screens) {
    if (object != nullptr && object->ActiveInHierarchy()) line += " " + std::string(name);
  }
  return {line};
}

std::vector<std::string> StatePrinter::Hearts() const {
  const HeartsController& hearts = *_game.gameController->Hearts();
  return {"hearts: " + std::to_string(hearts.HeartNumber()) +
          " minutes: " + std::to_string(hearts.SavedMinutes())};
}

std::vector<std::string> StatePrinter::Level() const {
  const GameController& controller = *_game.gameController;
  const ::Level& level = *controller.CurrentLevel();
  const std::string number =
      level.LevelInfo() ? std::to_string(level.LevelInfo()->AbsoluteNumber()) : "none";
  return {"level: " + std::string(EnumName(controller.CurrentThemeType())) + " " + number + " " +
          std::string(EnumName(controller.Settings()->CurrentLanguage())) + " mistakes " +
          std::to_string(level.Mistakes())};
}

std::vector<std::string> StatePrinter::Store() const {
  std::vector<std::string> lines;
  for (const platform::StoredEntry& entry : _store.Entries()) {
    const auto* number = std::get_if<std::int32_t>(&entry.value);
    const std::string value =
        number ? std::to_string(*number) : ScriptLine::Quote(std::get<std::string>(entry.value));
    lines.push_back("store: " + ScriptLine::Quote(entry.key) + " = " + value);
  }
  return lines;
}

std::vector<std::string> StatePrinter::Tutorial() const {
  const TutorialController* tutorial = _game.gameController->Tutorial();
  return {tutorial ? "tutorial: step " + std::to_string(tutorial->TutorialStep())
                   : "tutorial: none"};
}

std::vector<std::string> StatePrinter::Ads() const {
  return {"ads: " + std::string(_ads.initialized ? "initialized" : "uninitialized") + " banner " +
          AdLook(_ads.bannerVisible, _ads.bannerLoaded) + " interstitial " +
          AdLook(_ads.interstitialShowing, _ads.interstitialLoaded) + " rewarded " +
          AdLook(_ads.rewardedShowing, _ads.rewardedLoaded)};
}

std::vector<std::string> StatePrinter::Texts() const {
  std::vector<std::string> lines;
  const platform::Scene& scene = _game.gameController->GetGameObject().GetScene();
  for (const platform::Text* text : scene.FindComponents<platform::Text>(true)) {
    const platform::GameObject& label = text->GetGameObject();
    if (text->GetText().empty() || IsCellOrKeyLabel(label)) continue;
    lines.push_back("text: " + LabelPath(label) + " " + ScriptLine::Quote(text->GetText()));
  }
  return lines;
}

std::vector<std::string> StatePrinter::BoardGrid() const {
  static constexpr std::string_view CELLS = "cells:";
  std::vector<std::string> lines;
  const auto& boardLines = _game.phraseField->LettersLines();
  for (std::size_t i = 0; i < boardLines.size(); ++i) {
    const auto& cells = boardLines[i]->LetterBoxes();
    if (IsHiddenLine(cells)) continue;
    std::vector<std::string> positions;
    std::vector<std::string> tokens;
    for (std::size_t place = 0; place < cells.size(); ++place) {
      positions.push_back(std::to_string(i * PhraseField::LINESTRIDE + place));
      tokens.push_back(CellToken(*cells[place]));
    }
    const std::string label = "board " + std::to_string(i) + ": ";
    lines.push_back(
        Columns(std::string(CELLS) + std::string(label.size() - CELLS.size(), ' '), positions));
    lines.push_back(Columns(label, tokens));
  }
  return lines;
}
