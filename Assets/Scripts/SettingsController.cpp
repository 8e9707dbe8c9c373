#include "SettingsController.h"

#include <algorithm>

#include "KeyValueStore.h"
#include "Services.h"

SettingsController::SettingsController() : _language("Language") {}

Language SettingsController::InitializeLanguage() {
  if (const auto stored = ReadStoredLanguage()) {
    _currentLanguage = *stored;
  } else {
    ChangeLanguage(LanguageOfSystem(platform::DeviceLanguage()));
  }
  return _currentLanguage;
}

void SettingsController::ChangeLanguage(Language language) {
  _currentLanguage = language;
  platform::Store().SetString(_language, StoredName(language));
}

std::string SettingsController::InitializeAudioState(platform::AudioSource& audioSource) {
  _currentAudioState = ReadStoredAudioState();
  if (_currentAudioState == SOUNDOFF) PauseAudio(audioSource);
  return _currentAudioState;
}

std::string SettingsController::ChangeAudioState(platform::AudioSource& audioSource) {
  if (_currentAudioState == SOUNDON) {
    _currentAudioState = SOUNDOFF;
    PauseAudio(audioSource);
  } else {
    _currentAudioState = SOUNDON;
    ResumeAudio(audioSource);
  }
  platform::Store().SetString(SOUND, _currentAudioState);
  return _currentAudioState;
}

Language SettingsController::LanguageOfSystem(platform::SystemLanguage systemLanguage) {
  const bool russian =
      std::ranges::find(RUSSIANSYSTEMLANGUAGES, systemLanguage) != RUSSIANSYSTEMLANGUAGES.end();
  return russian ? Language::Russian : Language::English;
}

std::string_view SettingsController::StoredName(Language language) {
  return language == Language::English ? ENGLISHLANG : RUSSIANLANG;
}

std::optional<Language> SettingsController::ReadStoredLanguage() const {
  if (!platform::Store().HasKey(_language)) return std::nullopt;
  const std::string stored = platform::Store().GetString(_language).value_or("");
  if (stored == ENGLISHLANG) return Language::English;
  if (stored == RUSSIANLANG) return Language::Russian;
  platform::Log("Language \"" + stored + "\" is not Russian or English; choosing it again");
  return std::nullopt;
}

std::string SettingsController::ReadStoredAudioState() const {
  if (platform::Store().HasKey(SOUND)) {
    const std::string stored = platform::Store().GetString(SOUND).value_or("");
    if (stored == SOUNDON || stored == SOUNDOFF) return stored;
    platform::Log("Sound \"" + stored + "\" is not on or off; turning the sound on");
  }
  platform::Store().SetString(SOUND, SOUNDON);
  return std::string(SOUNDON);
}

void SettingsController::PauseAudio(platform::AudioSource& audioSource) {
  audioSource.Pause();
}

void SettingsController::ResumeAudio(platform::AudioSource& audioSource) {
  audioSource.Play();
}
