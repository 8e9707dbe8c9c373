#include "BoardScene.h"

#include <algorithm>
#include <string>

#include "FinishedPhrase.h"
#include "LetterBox.h"
#include "LettersLine.h"
#include "Renderer.h"
#include "Ui.h"

namespace {
// Design units on a 1080 × 1920 screen held upright.
constexpr float CELLWIDTH = 88.0f;
constexpr float CELLHEIGHT = 136.0f;
constexpr float CELLPITCHX = 96.0f;
constexpr float LINEPITCHY = 150.0f;
constexpr float BOARDWIDTH = CELLSPERLINE * CELLPITCHX;
constexpr float BOARDHEIGHT = BOARDLINES * LINEPITCHY;

struct Part {
  Vector3 position;
  platform::Vector2 size;
};
constexpr Part LETTERPART{{0.0f, 22.0f, 0.0f}, {CELLWIDTH, 84.0f}};
constexpr Part DIVIDERPART{{0.0f, -26.0f, 0.0f}, {64.0f, 4.0f}};
constexpr Part NUMBERPART{{0.0f, -47.0f, 0.0f}, {CELLWIDTH, 40.0f}};
constexpr float LETTERFONTSIZE = 64.0f;
constexpr float NUMBERFONTSIZE = 32.0f;
constexpr Color LETTERCOLOR{0.2f, 0.2f, 0.25f, 1.0f};
constexpr Color NUMBERCOLOR{0.35f, 0.35f, 0.4f, 1.0f};
// A wrong letter: the mistake mark's red, dark enough to read on the board's background.
constexpr Color WRONGCOLOR{0.8f, 0.1f, 0.16f, 1.0f};
constexpr Color INVISIBLE{1.0f, 1.0f, 1.0f, 0.0f};

constexpr float Middle(int count) {
  return static_cast<float>(count - 1) / 2.0f;
}

platform::GameObject& PartObject(platform::GameObject& cell, std::string name, const Part& part) {
  platform::GameObject& object = cell.AddChild(std::move(name));
  object.GetTransform().SetLocalPosition(part.position);
  object.GetTransform().SetSize(part.size);
  object.SetActive(false);
  return object;
}

platform::Text& Label(platform::GameObject& cell, std::string name, const Part& part,
                      float fontSize, Color color) {
  auto& text = PartObject(cell, std::move(name), part).AddComponent<platform::Text>();
  text.SetFontSize(fontSize);
  text.SetColor(color);
  return text;
}

LetterBox* CreateCell(platform::GameObject& line, int index) {
  platform::GameObject& cell = line.AddChild("Cell" + std::to_string(index));
  cell.GetTransform().SetLocalPosition(
      {(static_cast<float>(index) - Middle(CELLSPERLINE)) * CELLPITCHX, 0.0f, 0.0f});
  cell.GetTransform().SetSize({CELLWIDTH, CELLHEIGHT});
  // As the keys: a cell is reached over its whole pitch, the gaps between cells included.
  cell.GetTransform().SetHitSize({CELLPITCHX, LINEPITCHY});
  auto& frame = cell.AddComponent<platform::Image>();
  frame.SetSprite({"Art/Board/CellFrame"});
  frame.SetColor(INVISIBLE);

  LetterBox::SceneFields fields;
  fields.letterText = &Label(cell, "Letter", LETTERPART, LETTERFONTSIZE, LETTERCOLOR);
  platform::GameObject& divider = PartObject(cell, "Divider", DIVIDERPART);
  auto& dividerImage = divider.AddComponent<platform::Image>();
  dividerImage.SetColor(NUMBERCOLOR);
  dividerImage.SetRaycastTarget(false);
  fields.divider = &divider;
  fields.numberText = &Label(cell, "Number", NUMBERPART, NUMBERFONTSIZE, NUMBERCOLOR);
  fields.formImage = &frame;
  fields.wrongLetterText = &Label(cell, "WrongLetter", LETTERPART, LETTERFONTSIZE, WRONGCOLOR);
  return &cell.AddComponent<LetterBox>(fields);
}

LettersLine* CreateLine(platform::GameObject& board, int index) {
  platform::GameObject& line = board.AddChild("Line" + std::to_string(index));
  line.GetTransform().SetLocalPosition(
      {0.0f, (Middle(BOARDLINES) - static_cast<float>(index)) * LINEPITCHY, 0.0f});
  line.GetTransform().SetSize({BOARDWIDTH, CELLHEIGHT});
  LettersLine::SceneFields fields;
  for (int i = 0; i < CELLSPERLINE; ++i) fields.letterBoxes.push_back(CreateCell(line, i));
  return &line.AddComponent<LettersLine>(std::move(fields));
}
}  // namespace

PhraseField& BoardScene::Build(platform::Scene& scene, platform::GameObject& parent,
                               platform::Rect area, platform::Rect winArea) {
  platform::GameObject& board = scene.CreateObject("Board", &parent);
  const float fit = std::min({1.0f, area.width / BOARDWIDTH, area.height / BOARDHEIGHT});
  board.GetTransform().SetLocalPosition(
      {area.x + area.width / 2.0f, area.y + area.height / 2.0f, 0.0f});
  board.GetTransform().SetLocalScale({fit, fit, 1.0f});
  board.GetTransform().SetSize({BOARDWIDTH, BOARDHEIGHT});
  PhraseField::SceneFields fields;
  for (int i = 0; i < BOARDLINES; ++i) fields.lettersLines.push_back(CreateLine(board, i));
  platform::GameObject& finished = board.AddChild("FinishedPhrase");
  finished.GetTransform().SetSize({BOARDWIDTH, BOARDHEIGHT});
  FinishedPhrase::SceneFields copy;
  copy.winArea = winArea;
  for (int i = 0; i < BOARDLINES; ++i) copy.lettersLines.push_back(CreateLine(finished, i));
  fields.finishedPhrase = &finished.AddComponent<FinishedPhrase>(std::move(copy));
  finished.SetActive(false);
  return board.AddComponent<PhraseField>(std::move(fields));
}
