#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "SystemInfo.h"

namespace {

using platform::SystemLanguage;
using platform::SystemLanguageFromLocale;

TEST(SystemInfoTest, LocaleNamesTheLanguageByItsCode) {
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"ru_RU", SystemLanguage::Russian},
      {"ru", SystemLanguage::Russian},
      {"be_BY", SystemLanguage::Belarusian},
      {"be_BY@latin", SystemLanguage::Belarusian},
      {"lv_LV.UTF-8", SystemLanguage::Latvian},
      {"lt_LT", SystemLanguage::Lithuanian},
      {"de_DE.UTF-8", SystemLanguage::German},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"pt_BR", SystemLanguage::Portuguese},
      {"zh_CN.GB18030", SystemLanguage::Chinese},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"he_IL", SystemLanguage::Hebrew},
      {"en-US", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"xx", SystemLanguage::Unknown},
      {"xx_XX.UTF-8", SystemLanguage::Unknown},
      {"rus_RU", SystemLanguage::Unknown},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(SystemLanguageFromLocale(locale), language) << '"' << locale << '"';
  }
}

TEST(SystemInfoTest, NamesAndParsesEveryLanguageByItsEnglishName) {
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    const std::string_view name = platform::SystemLanguageName(language);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(platform::ParseSystemLanguage(name), language) << name;
  }
  EXPECT_EQ(platform::SystemLanguageName(SystemLanguage::Ukrainian), "Ukrainian");
  EXPECT_EQ(platform::ParseSystemLanguage("SerboCroatian"), SystemLanguage::SerboCroatian);
  EXPECT_EQ(platform::ParseSystemLanguage("ukrainian"), std::nullopt);
  EXPECT_EQ(platform::ParseSystemLanguage("Klingon"), std::nullopt);
}

// Sets the three locale variables for one case and puts them back afterwards.
class LocaleEnvironment : public testing::Test {
 protected:
  static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* name : NAMES) {
      const char* value = std::getenv(name);
      _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(NAMES); ++i) Set(NAMES[i], _saved[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::optional<std::string>> _saved;
};

TEST_F(LocaleEnvironment, TheFirstSetVariableOfLcAllLcMessagesLangWins) {
  struct Case {
    std::optional<std::string> lcAll, lcMessages, lang;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"ru_RU.UTF-8", "de_DE", "uk_UA", SystemLanguage::Russian},
      {std::nullopt, "de_DE", "uk_UA", SystemLanguage::German},
      {"", "de_DE", "uk_UA", SystemLanguage::German},
      {"", "", "uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {std::nullopt, std::nullopt, "be_BY", SystemLanguage::Belarusian},
      {std::nullopt, std::nullopt, std::nullopt, SystemLanguage::English},
      {std::nullopt, std::nullopt, "xx", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    EXPECT_EQ(platform::EnvironmentSystemInfo().Language(), c.expected)
        << c.lcAll.value_or("(unset)") << " " << c.lcMessages.value_or("(unset)") << " "
        << c.lang.value_or("(unset)");
  }
}

}  // namespace
