#include "WebAudioBackend.h"

#include "PageCalls.h"

void WebAudioBackend::Play(const std::string&) {
  PageSoundPlay();
}

void WebAudioBackend::Pause(const std::string&) {
  PageSoundPause();
}
