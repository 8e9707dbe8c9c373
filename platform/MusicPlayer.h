#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "Assets.h"
#include "Audio.h"
#include "Synthesizer.h"

namespace platform {

class ILog;

// Music: the audio source's clip is a score ("Audio/Tune" is
// content/Audio/Tune.json) played by the synthesizer, looping. Play and pause come from the main
// thread; a front end's audio device pulls the samples with Render from its own thread. Starting
// and stopping fade over a few milliseconds, so neither clicks; a paused tune resumes where it
// stopped. A clip that is missing or malformed is one log line, and silence.
class MusicPlayer : public IAudioBackend {
 public:
  static constexpr int DEFAULTSAMPLERATE = 48000;
  static constexpr double FADESECONDS = 0.03;

  explicit MusicPlayer(const AssetDatabase& assets, int sampleRate = DEFAULTSAMPLERATE,
                       ILog* log = nullptr);

  void Play(const std::string& clipPath) override;
  void Pause(const std::string& clipPath) override;

  // Mono samples from -1 to 1; silence while paused or without a tune.
  void Render(float* out, std::size_t frames);

  int SampleRate() const { return _sampleRate; }
  bool IsPlaying() const;
  // The loop's length in frames, 0 without a tune.
  std::size_t LoopFrames() const;

 private:
  bool Load(const std::string& clipPath);

  const AssetDatabase& _assets;
  int _sampleRate;
  ILog* _log;
  mutable std::mutex _mutex;
  std::optional<Synthesizer> _synthesizer;
  std::string _clip;
  bool _playing = false;
  float _gain = 0.0f;
};

}  // namespace platform
