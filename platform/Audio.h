#pragma once

#include <string>

#include "Scene.h"

namespace platform {

// Where sound goes: silent by default; the desktop front end plugs in a real one.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void Play(const std::string& clipPath) = 0;
  virtual void Pause(const std::string& clipPath) = 0;
};

class SilentAudio : public IAudioBackend {
 public:
  void Play(const std::string&) override {}
  void Pause(const std::string&) override {}
};

// One looping audio source; plays on creation when playOnAwake is set.
class AudioSource : public Component {
 public:
  std::string clipPath;
  bool playOnAwake = true;

  void Awake() override;
  void Play();
  void Pause();
  bool IsPlaying() const { return _playing; }

 private:
  bool _playing = false;
};

}  // namespace platform
