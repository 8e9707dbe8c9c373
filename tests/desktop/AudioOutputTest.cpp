#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "ScratchDirectory.h"
#include "SdlAudioOutput.h"

namespace {

// What SDL's "disk" audio driver wrote: the device's samples, float mono as asked for.
std::vector<float> Written(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float sample = 0.0f;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  return samples;
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += double{samples[i]} * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The tune goes through SDL to a device (here the driver that writes the device's samples to a
// file), and the sound setting's pause silences what the device gets.
TEST(SdlAudioOutputTest, TheTuneReachesTheDeviceAndPauseSilencesIt) {
  ScratchDirectory scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const auto file = scratch.Path() / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    SdlAudioOutput output;
    ASSERT_TRUE(output.HasDevice());
    output.Play("Audio/Theme");
    SDL_Delay(600);
    output.Pause("Audio/Theme");
    SDL_Delay(400);
  }
  const std::vector<float> samples = Written(file);
  const std::size_t rate = platform::MusicPlayer::DEFAULTSAMPLERATE;
  ASSERT_GT(samples.size(), rate / 2);
  EXPECT_GT(Rms(samples, 0, rate / 4), 0.01);
  EXPECT_EQ(Rms(samples, samples.size() - rate / 20, samples.size()), 0.0);
}

TEST(SdlAudioOutputTest, WithoutASoundDeviceTheGamePlaysSilentlyWithOneLine) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  testing::internal::CaptureStderr();
  {
    SdlAudioOutput output;
    EXPECT_FALSE(output.HasDevice());
    output.Play("Audio/Theme");
    output.Pause("Audio/Theme");
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the game plays silently"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
