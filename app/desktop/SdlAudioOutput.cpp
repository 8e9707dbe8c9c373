#include "SdlAudioOutput.h"

#include <dlfcn.h>

#include "Assets.h"
#include "GameContent.h"
#include "Log.h"

namespace {
// Samples a pull: about 21 ms at 48 kHz, short enough for the sound button to answer at once.
constexpr Uint16 PULLFRAMES = 1024;

void Quietly(const char*, int, const char*, int, const char*, ...) {}

// ALSA, when SDL has loaded it, writes its own lines to stderr on a machine without a sound
// card; the one line below says all a player needs.
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto* setHandler =
          reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(&Quietly);
  }
  dlclose(alsa);
}
}  // namespace

SdlAudioOutput::SdlAudioOutput() : _assets(GameContentDirectory()), _music(_assets) {
  _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  QuietenAlsa();
  if (_subsystem) {
    SDL_AudioSpec wanted{};
    wanted.freq = _music.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = PULLFRAMES;
    wanted.callback = &SdlAudioOutput::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  }
  if (_device == 0) {
    platform::LogTo(nullptr, "No sound device (" + platform::ShownText(SDL_GetError()) +
                                 "); the game plays silently");
    return;
  }
  SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (_device != 0) SDL_CloseAudioDevice(_device);
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  output->_music.Render(reinterpret_cast<float*>(stream),
                        static_cast<std::size_t>(bytes) / sizeof(float));
}
