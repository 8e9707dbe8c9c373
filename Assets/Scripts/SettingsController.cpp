#include "SettingsController.h"

#include <algorithm>

#include "Assets.h"
#include "GameTypes.h"
#include "KeyValueStore.h"
#include "Services.h"

Language SettingsController::InitializeLanguage() {
  if (platform::Store().HasKey(LANGUAGE)) {
    _currentLanguage = ReadStoredLanguage();
  } else {
    ChangeLanguage(LanguageOfSystem(platform::DeviceLanguage()));
  }
  return _currentLanguage;
}

Language SettingsController::StartingLanguage() {
  if (!platform::Store().HasKey(LANGUAGE)) return LanguageOfSystem(platform::DeviceLanguage());
  return LanguageOfStoredName(platform::Store().GetString(LANGUAGE).value_or(""));
}

void SettingsController::ChangeLanguage(Language language) {
  _currentLanguage = language;
  platform::Store().SetString(LANGUAGE, StoredName(language));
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
  } else if (_currentAudioState == SOUNDOFF) {
    _currentAudioState = SOUNDON;
    ResumeAudio(audioSource);
  }
  platform::Store().SetString(SOUND, _currentAudioState);
  return _currentAudioState;
}

Language SettingsController::LanguageOfSystem(platform::SystemLanguage systemLanguage) {
  const bool russian = std::find(RUSSIANSYSTEMLANGUAGES.begin(), RUSSIANSYSTEMLANGUAGES.end(),
                                 systemLanguage) != RUSSIANSYSTEMLANGUAGES.end();
  return russian ? Language::Russian : Language::English;
}

std::string_view SettingsController::StoredName(Language language) {
  return language == Language::English ? ENGLISHLANG : RUSSIANLANG;
}

Language SettingsController::ReadStoredLanguage() const {
  const std::string stored = platform::Store().GetString(LANGUAGE).value_or("");
  if (stored != ENGLISHLANG && stored != RUSSIANLANG) {
    platform::Log("Language " + platform::ShownText(stored) +
                  " is not Russian or English; playing in Russian");
  }
  return LanguageOfStoredName(stored);
}

Language SettingsController::LanguageOfStoredName(std::string_view stored) {
  return stored == ENGLISHLANG ? Language::English : Language::Russian;
}

std::string SettingsController::ReadStoredAudioState() const {
  if (!platform::Store().HasKey(SOUND)) {
    platform::Store().SetString(SOUND, SOUNDON);
    return std::string(SOUNDON);
  }
  std::string stored = platform::Store().GetString(SOUND).value_or("");
  if (stored != SOUNDON && stored != SOUNDOFF) {
    // Read as on, so that the button's first press turns it off and stores a known value.
    platform::Log("Sound " + platform::ShownText(stored) + " is not on or off; reading it as on");
    return std::string(SOUNDON);
  }
  return stored;
}

void SettingsController::PauseAudio(platform::AudioSource& audioSource) {
  audioSource.Pause();
}

void SettingsController::ResumeAudio(platform::AudioSource& audioSource) {
  audioSource.Play();
}
