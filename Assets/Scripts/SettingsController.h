#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Audio.h"
#include "GameTypes.h"
#include "SystemInfo.h"
#include "Types.h"

// The language and sound settings and their stored form. The language is chosen from the
// device's language on the first run; the sound setting pauses or resumes the game's audio.
class SettingsController {
 public:
  static constexpr std::string_view LANGUAGE = "Language";
  static constexpr std::string_view ENGLISHLANG = "English";
  static constexpr std::string_view RUSSIANLANG = "Russian";
  static constexpr std::string_view SOUND = "Sound";
  static constexpr std::string_view SOUNDON = "on";
  static constexpr std::string_view SOUNDOFF = "off";

  const std::string& CurrentAudioState() const { return _currentAudioState; }
  Language CurrentLanguage() const { return _currentLanguage; }

  // The stored language, else the one of the device's language, stored. Any stored text but
  // "English" reads as Russian (logged when it is not "Russian" either).
  Language InitializeLanguage();
  // The language InitializeLanguage will choose, read without storing or logging anything: for
  // what shows before the game starts.
  static Language StartingLanguage();
  void ChangeLanguage(Language language);
  // The stored sound setting ("on" stored when absent); pauses the audio source when it is
  // "off". Any other stored text is logged and kept as it is: nothing is paused.
  std::string InitializeAudioState(platform::AudioSource& audioSource);
  // Toggles "on" and "off", applies and stores the state; any other text stays, the audio
  // source untouched, and is stored back as read. Returns the state.
  std::string ChangeAudioState(platform::AudioSource& audioSource);

 private:
  // Device languages whose speakers get the game in Russian; every other one gets English.
  static constexpr std::array<platform::SystemLanguage, 5> RUSSIANSYSTEMLANGUAGES{
      platform::SystemLanguage::Russian, platform::SystemLanguage::Belarusian,
      platform::SystemLanguage::Ukrainian, platform::SystemLanguage::Latvian,
      platform::SystemLanguage::Lithuanian};

  static Language LanguageOfSystem(platform::SystemLanguage systemLanguage);
  static std::string_view StoredName(Language language);
  static Language LanguageOfStoredName(std::string_view stored);
  Language ReadStoredLanguage() const;
  std::string ReadStoredAudioState() const;
  static void PauseAudio(platform::AudioSource& audioSource);
  static void ResumeAudio(platform::AudioSource& audioSource);

  std::string _currentAudioState{SOUNDON};
  Language _currentLanguage = Language::Russian;
};
