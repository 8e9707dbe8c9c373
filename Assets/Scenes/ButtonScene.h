#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Renderer.h"
#include "Scene.h"
#include "Ui.h"

// Where and how a button stands: its picture and rectangle (design units; the position is the
// centre, local to the parent) and an optional label child named "Label", which fills the
// button's inner box.
struct ButtonLook {
  std::string sprite;
  platform::Vector2 size;
  platform::Vector2 position;
  std::optional<std::string> label;  // UTF-8
  float fontSize = 48.0f;
  Color labelColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// The part of a button's picture that its label may fill, local to the button's centre: inside
// its rounded ends, under the highlight along its top and above the shadow along its foot (the
// button pictures under Art/UI are stretched to the button, so these are shares of its size).
platform::Rect ButtonInnerBox(platform::Vector2 size);

// The parts of a button object before its button component is added.
struct ButtonObject {
  platform::GameObject* object = nullptr;
  platform::Image* image = nullptr;  // catches the pointer, so taps reach the button
  platform::Text* label = nullptr;   // nullptr without a label
};

ButtonObject CreateButtonObject(platform::Scene& scene, platform::GameObject* parent,
                                std::string name, const ButtonLook& look);

// A button object with its button component of class T, built from `args` (its SceneFields,
// when it has any).
template <class T, class... Args>
T& CreateButton(platform::Scene& scene, platform::GameObject* parent, std::string name,
                const ButtonLook& look, Args&&... args) {
  ButtonObject parts = CreateButtonObject(scene, parent, std::move(name), look);
  return parts.object->AddComponent<T>(std::forward<Args>(args)...);
}
