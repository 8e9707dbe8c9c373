#include "ButtonScene.h"

ButtonObject CreateButtonObject(platform::Scene& scene, platform::GameObject* parent,
                                std::string name, const ButtonLook& look) {
  platform::GameObject& object = scene.CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition({look.position.x, look.position.y, 0.0f});
  object.GetTransform().SetSize(look.size);
  auto& image = object.AddComponent<platform::Image>();
  image.SetSprite({look.sprite});
  ButtonObject parts{&object, &image, nullptr};
  if (look.label) {
    platform::GameObject& labelObject = object.AddChild("Label");
    labelObject.GetTransform().SetSize(look.size);
    parts.label = &labelObject.AddComponent<platform::Text>();
    parts.label->SetText(*look.label);
    parts.label->SetFontSize(look.fontSize);
    parts.label->SetColor(look.labelColor);
  }
  return parts;
}
