#include "ButtonScene.h"

#include "Renderer.h"

namespace {
constexpr float SIDESHARE = 0.05f;
constexpr float TOPSHARE = 0.19f;
constexpr float FOOTSHARE = 0.09f;
}  // namespace

platform::Rect ButtonInnerBox(platform::Vector2 size) {
  return {-size.x / 2.0f + size.x * SIDESHARE, -size.y / 2.0f + size.y * FOOTSHARE,
          size.x * (1.0f - 2.0f * SIDESHARE), size.y * (1.0f - TOPSHARE - FOOTSHARE)};
}

ButtonObject CreateButtonObject(platform::Scene& scene, platform::GameObject* parent,
                                std::string name, const ButtonLook& look) {
  platform::GameObject& object = scene.CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition({look.position.x, look.position.y, 0.0f});
  object.GetTransform().SetSize(look.size);
  object.GetTransform().SetHitSize(platform::AtLeastTarget(look.size));
  auto& image = object.AddComponent<platform::Image>();
  image.SetSprite({look.sprite});
  ButtonObject parts{&object, &image, nullptr};
  if (look.label) {
    platform::GameObject& labelObject = object.AddChild("Label");
    const platform::Rect inner = ButtonInnerBox(look.size);
    labelObject.GetTransform().SetLocalPosition(
        {inner.x + inner.width / 2.0f, inner.y + inner.height / 2.0f, 0.0f});
    labelObject.GetTransform().SetSize({inner.width, inner.height});
    parts.label = &labelObject.AddComponent<platform::Text>();
    parts.label->SetText(*look.label);
    parts.label->SetFontSize(look.fontSize);
    parts.label->SetColor(look.labelColor);
  }
  return parts;
}
