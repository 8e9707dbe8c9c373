#include "AudioButton.h"

AudioButton::AudioButton(SceneFields fields)
    : _sprites(std::move(fields.sprites)), _icon(fields.icon) {}

void AudioButton::SetActivity(std::string_view state) {
  if (state == "on") {
    _icon->SetSprite(_sprites[0]);
  } else if (state == "off") {
    _icon->SetSprite(_sprites[1]);
  }
}

void AudioButton::ToDo() {
  AudioButtonPressed.Raise();
}
