#pragma once

#include <string>

#include "Audio.h"

// The game's audio source on the page's Web Audio output, which browsers start only at the first
// touch: the page keeps what was asked for and starts it then.
class WebAudioBackend : public platform::IAudioBackend {
 public:
  void Play(const std::string& clipPath) override;
  void Pause(const std::string& clipPath) override;
};
