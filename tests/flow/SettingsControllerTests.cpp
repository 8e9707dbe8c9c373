#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowEngine.h"
#include "GameTypes.h"
#include "SettingsController.h"

namespace {

using platform::SystemLanguage;

class SettingsTest : public ::testing::Test, protected FlowEngine {
 protected:
  std::string Stored(std::string_view key) const { return store.GetString(key).value_or("<none>"); }

  platform::AudioSource& StartWithAudio() {
    engine.Start([this](platform::Scene& scene) {
      _audio = &scene.CreateObject("Audio").AddComponent<platform::AudioSource>();
    });
    return *_audio;
  }

 private:
  platform::AudioSource* _audio = nullptr;
};

TEST_F(SettingsTest, TheFirstRunTakesRussianForItsNeighboursAndEnglishForTheRest) {
  const std::vector<std::pair<SystemLanguage, Language>> table{
      {SystemLanguage::Russian, Language::Russian},
      {SystemLanguage::Belarusian, Language::Russian},
      {SystemLanguage::Ukrainian, Language::Russian},
      {SystemLanguage::Latvian, Language::Russian},
      {SystemLanguage::Lithuanian, Language::Russian},
      {SystemLanguage::English, Language::English},
      {SystemLanguage::German, Language::English},
      {SystemLanguage::Polish, Language::English},
      {SystemLanguage::Estonian, Language::English},
      {SystemLanguage::Bulgarian, Language::English},
      {SystemLanguage::Unknown, Language::English},
  };
  for (const auto& [systemLanguage, expected] : table) {
    SCOPED_TRACE(std::string(platform::SystemLanguageName(systemLanguage)));
    store.DeleteKey("Language");
    system.SetLanguage(systemLanguage);
    SettingsController settings;
    EXPECT_EQ(settings.InitializeLanguage(), expected);
    EXPECT_EQ(settings.CurrentLanguage(), expected);
    EXPECT_EQ(Stored("Language"), EnumName(expected));
  }
}

TEST_F(SettingsTest, AStoredLanguageWinsOverTheSystemLanguage) {
  for (const auto& [stored, systemLanguage, expected] :
       {std::tuple{"English", SystemLanguage::Russian, Language::English},
        std::tuple{"Russian", SystemLanguage::English, Language::Russian}}) {
    SCOPED_TRACE(stored);
    store.SetString("Language", stored);
    system.SetLanguage(systemLanguage);
    SettingsController settings;
    EXPECT_EQ(settings.InitializeLanguage(), expected);
    EXPECT_EQ(Stored("Language"), stored);
  }
  EXPECT_TRUE(log.Lines().empty());
}

// Only "English" plays in English once a language is stored; whatever else is there (a damaged
// value, another case, an integer) is Russian and is left in the store as it was.
TEST_F(SettingsTest, AnOddStoredLanguageReadsAsRussianAndIsLogged) {
  system.SetLanguage(SystemLanguage::French);
  for (const char* odd : {"german", "", "english"}) {
    SCOPED_TRACE(odd);
    log.Clear();
    store.SetString("Language", odd);
    SettingsController settings;
    EXPECT_EQ(settings.InitializeLanguage(), Language::Russian);
    EXPECT_EQ(Stored("Language"), odd);
    EXPECT_TRUE(Logged("Language"));
  }
  store.SetInt("Language", 1);
  SettingsController settings;
  EXPECT_EQ(settings.InitializeLanguage(), Language::Russian);
  EXPECT_EQ(store.GetInt("Language"), 1);
}

TEST_F(SettingsTest, ChangingTheLanguageStoresIt) {
  SettingsController settings;
  settings.InitializeLanguage();
  settings.ChangeLanguage(Language::Russian);
  EXPECT_EQ(settings.CurrentLanguage(), Language::Russian);
  EXPECT_EQ(Stored("Language"), "Russian");
  settings.ChangeLanguage(Language::English);
  EXPECT_EQ(settings.CurrentLanguage(), Language::English);
  EXPECT_EQ(Stored("Language"), "English");
}

TEST_F(SettingsTest, TheFirstRunStoresSoundOnAndLeavesTheMusicPlaying) {
  platform::AudioSource& audio = StartWithAudio();
  SettingsController settings;
  EXPECT_EQ(settings.InitializeAudioState(audio), "on");
  EXPECT_EQ(Stored("Sound"), "on");
  EXPECT_TRUE(audio.IsPlaying());
}

TEST_F(SettingsTest, StoredSoundOffPausesTheMusicAtStartUp) {
  store.SetString("Sound", "off");
  platform::AudioSource& audio = StartWithAudio();
  SettingsController settings;
  EXPECT_EQ(settings.InitializeAudioState(audio), "off");
  EXPECT_EQ(settings.CurrentAudioState(), "off");
  EXPECT_FALSE(audio.IsPlaying());
}

TEST_F(SettingsTest, TheSoundButtonTogglesPausesAndStores) {
  platform::AudioSource& audio = StartWithAudio();
  SettingsController settings;
  settings.InitializeAudioState(audio);
  EXPECT_EQ(settings.ChangeAudioState(audio), "off");
  EXPECT_FALSE(audio.IsPlaying());
  EXPECT_EQ(Stored("Sound"), "off");
  EXPECT_EQ(settings.ChangeAudioState(audio), "on");
  EXPECT_TRUE(audio.IsPlaying());
  EXPECT_EQ(Stored("Sound"), "on");
}

// A stored sound setting that is neither "on" nor "off" (a damaged store, an older program) plays
// as on, with one line, and the button's first press turns it off and stores that.
TEST_F(SettingsTest, AnOddStoredSoundReadsAsOnAndTheFirstPressTurnsItOff) {
  platform::AudioSource& audio = StartWithAudio();
  for (const char* odd : {"loud", "", "ON"}) {
    SCOPED_TRACE(odd);
    log.Clear();
    store.SetString("Sound", odd);
    SettingsController settings;
    EXPECT_EQ(settings.InitializeAudioState(audio), "on");
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Logged("Sound \"" + std::string(odd) + "\""));
    EXPECT_EQ(settings.ChangeAudioState(audio), "off");
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_EQ(Stored("Sound"), "off");
    EXPECT_EQ(settings.ChangeAudioState(audio), "on");
    EXPECT_EQ(Stored("Sound"), "on");
  }
}

// A huge stored value (a damaged or hand-edited store) is named in a short line, not copied out
// whole at every start.
TEST_F(SettingsTest, AHugeOddStoredValueGivesOneShortLine) {
  const std::string huge = "x\n" + std::string(1 << 20, 'y');
  store.SetString("Language", huge);
  store.SetString("Sound", huge);
  platform::AudioSource& audio = StartWithAudio();
  SettingsController settings;
  settings.InitializeLanguage();
  settings.InitializeAudioState(audio);
  ASSERT_EQ(log.Lines().size(), 2u);
  for (const std::string& line : log.Lines()) {
    EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_EQ(Stored("Language"), huge);
}

}  // namespace
