#include "GameTexts.h"

#include "Services.h"

const platform::TextTable& GameTexts::In(::Language language) {
  const ::Language table = language == ::Language::Russian ? language : ::Language::English;
  return platform::Texts(EnumName(table));
}

std::string GameTexts::Get(::Language language, std::string_view key) {
  return In(language).Get(key);
}

platform::AdOverlay::Texts GameTexts::AdTexts(::Language language) {
  const platform::TextTable& texts = In(language);
  return {texts.Get("ad.title"),        texts.Get("ad.banner"),    texts.Get("ad.rewarded"),
          texts.Get("ad.interstitial"), texts.Get("ad.countdown"), texts.Get("ad.closeEarly"),
          texts.Get("ad.closeToPlay")};
}
