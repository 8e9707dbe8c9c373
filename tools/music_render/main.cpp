// Writes the game's tune, or another of its scores such as a sound effect, to a WAV file (mono,
// 16-bit, 48 kHz), to listen to it away from the game:
//   music_render OUT.wav [SECONDS [SCORE]]
// SECONDS defaults to one pass of the loop and five seconds more, 0 to one pass; SCORE to
// "Audio/Theme" ("Audio/Effects/Win" is the win's sound).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Assets.h"
#include "GameContent.h"
#include "Score.h"
#include "Synthesizer.h"

namespace {

constexpr int RATE = 48000;

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: music_render OUT.wav [SECONDS [SCORE]]\n";
    return 2;
  }
  const platform::AssetDatabase assets(GameContentDirectory());
  const auto score = assets.Load<platform::Score>(argc == 4 ? argv[3] : "Audio/Theme");
  if (!score) return 1;
  platform::Synthesizer synthesizer(*score, RATE);
  const double loop = static_cast<double>(synthesizer.LoopFrames()) / RATE;
  const double given = argc >= 3 ? std::atof(argv[2]) : loop + 5.0;
  const double seconds = given == 0.0 ? loop : given;
  std::vector<float> samples(static_cast<std::size_t>(std::max(0.0, seconds) * RATE));
  synthesizer.Render(samples.data(), samples.size());

  std::ofstream out(argv[1], std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, RATE, 4);
  Put(out, RATE * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (float sample : samples) {
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    Put(out, static_cast<std::uint16_t>(value), 2);
  }
  return out ? 0 : 1;
}
