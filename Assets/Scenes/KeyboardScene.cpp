#include "KeyboardScene.h"

#include <string>

#include "ButtonScene.h"
#include "Renderer.h"
#include "Ui.h"

namespace {
// Design units. The banner keeps the lowest 150 units; the rows sit just above it.
constexpr float KEYWIDTH = 88.0f;
constexpr float KEYHEIGHT = 136.0f;
constexpr float KEYPITCHX = 96.0f;
constexpr float ROWPITCHY = 150.0f;
constexpr float BOTTOMROWCENTREY = 240.0f;
constexpr float LETTERFONTSIZE = 72.0f;
constexpr Color LETTERCOLOR{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};
constexpr int ROWS = static_cast<int>(Keyboard::KEYSCOUNT / Keyboard::ROWLENGTH);
constexpr float MIDDLECOLUMN = (Keyboard::ROWLENGTH - 1) / 2.0f;

KeyboardKey* CreateKey(platform::GameObject& keyboard, std::size_t index) {
  const int row = static_cast<int>(index / Keyboard::ROWLENGTH);
  const float column = static_cast<float>(index % Keyboard::ROWLENGTH);
  platform::GameObject& key = keyboard.AddChild("Key" + std::to_string(index));
  key.GetTransform().SetLocalPosition(
      {(column - MIDDLECOLUMN) * KEYPITCHX, ((ROWS - 1) / 2.0f - row) * ROWPITCHY, 0.0f});
  key.GetTransform().SetSize({KEYWIDTH, KEYHEIGHT});
  // Keys stand closer than a finger's target: each is reached over its whole pitch, gaps included.
  key.GetTransform().SetHitSize({KEYPITCHX, ROWPITCHY});
  auto& image = key.AddComponent<platform::Image>();
  image.SetSprite({"Art/Keyboard/Key"});

  platform::GameObject& label = key.AddChild("Letter");
  const platform::Rect face = ButtonInnerBox({KEYWIDTH, KEYHEIGHT});
  label.GetTransform().SetLocalPosition(
      {face.x + face.width / 2.0f, face.y + face.height / 2.0f, 0.0f});
  label.GetTransform().SetSize({face.width, face.height});
  auto& text = label.AddComponent<platform::Text>();
  text.SetFontSize(LETTERFONTSIZE);
  text.SetColor(LETTERCOLOR);
  return &key.AddComponent<KeyboardKey>(KeyboardKey::SceneFields{&text, &image});
}
}  // namespace

Keyboard& CreateKeyboard(platform::Scene& scene, platform::GameObject* parent) {
  platform::GameObject& keyboard = scene.CreateObject("Keyboard", parent);
  const float middleRowY = BOTTOMROWCENTREY + (ROWS - 1) / 2.0f * ROWPITCHY;
  keyboard.GetTransform().SetLocalPosition({platform::DESIGNWIDTH / 2.0f, middleRowY, 0.0f});
  keyboard.GetTransform().SetSize({platform::DESIGNWIDTH, ROWS * ROWPITCHY});
  Keyboard::SceneFields fields;
  for (std::size_t i = 0; i < Keyboard::KEYSCOUNT; ++i) {
    fields.keyboardLetters[i] = CreateKey(keyboard, i);
  }
  return keyboard.AddComponent<Keyboard>(fields);
}
