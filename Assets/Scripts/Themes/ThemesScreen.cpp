#include "ThemesScreen.h"

#include "SceneFieldCheck.h"

ThemesScreen::ThemesScreen(SceneFields fields) : _closeButton(fields.closeButton) {}

void ThemesScreen::Initialize() {
  if (!IsSceneFieldSet(_closeButton, "ThemesScreen", "_closeButton")) return;
  _closeButton->CloseButtonPressed.Add([this] { CloseScreen(); });
}

void ThemesScreen::OpenScreen() {
  GetGameObject().SetActive(true);
}

void ThemesScreen::CloseScreen() {
  GetGameObject().SetActive(false);
}
