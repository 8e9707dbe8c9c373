#include "MusicPlayer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Log.h"

namespace platform {

MusicPlayer::MusicPlayer(const AssetDatabase& assets, int sampleRate, ILog* log)
    : _assets(assets), _sampleRate(std::max(1, sampleRate)), _log(log) {}

void MusicPlayer::Play(const std::string& clipPath) {
  std::lock_guard lock(_mutex);
  if (clipPath != _clip && !Load(clipPath)) return;
  _playing = _synthesizer.has_value();
}

void MusicPlayer::Pause(const std::string& /*clipPath*/) {
  std::lock_guard lock(_mutex);
  _playing = false;
}

bool MusicPlayer::IsPlaying() const {
  std::lock_guard lock(_mutex);
  return _playing;
}

std::size_t MusicPlayer::LoopFrames() const {
  std::lock_guard lock(_mutex);
  return _synthesizer ? static_cast<std::size_t>(_synthesizer->LoopFrames()) : 0;
}

// A clip is read once; a failed one is not read again, so it is logged once.
bool MusicPlayer::Load(const std::string& clipPath) {
  _clip = clipPath;
  _synthesizer.reset();
  _gain = 0.0f;
  const auto file = _assets.FileFor(clipPath);
  std::error_code error;
  if (!file || !std::filesystem::is_regular_file(*file, error)) {
    LogTo(_log, _assets.ShownFile(clipPath) + ": missing; the music stays silent");
    return false;
  }
  const auto score = _assets.Load<Score>(clipPath);
  if (!score) return false;
  _synthesizer.emplace(*score, _sampleRate);
  return true;
}

void MusicPlayer::Render(float* out, std::size_t frames) {
  std::lock_guard lock(_mutex);
  const float step = static_cast<float>(1.0 / (FADESECONDS * _sampleRate));
  const float target = _playing ? 1.0f : 0.0f;
  std::size_t done = 0;
  // Whole blocks at full or no gain; the synthesizer only moves on while it can be heard.
  while (done < frames && _synthesizer) {
    if (_gain == 0.0f && target == 0.0f) break;
    const std::size_t block = std::min<std::size_t>(frames - done, 64);
    _synthesizer->Render(out + done, block);
    for (std::size_t i = done; i < done + block; ++i) {
      _gain = target > _gain ? std::min(target, _gain + step) : std::max(target, _gain - step);
      out[i] *= _gain;
    }
    done += block;
  }
  std::fill(out + done, out + frames, 0.0f);
}

}  // namespace platform
