#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Scene.h"
#include "Ui.h"

// Where and how a button stands: its picture and rectangle (design units; the position is the
// centre, local to the parent) and an optional label child named "Label".
struct ButtonLook {
  std::string sprite;
  platform::Vector2 size;
  platform::Vector2 position;
  std::optional<std::string> label;  // UTF-8
  float fontSize = 48.0f;
  Color labelColor{0.0f, 0.0f, 0.0f, 1.0f};
};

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
