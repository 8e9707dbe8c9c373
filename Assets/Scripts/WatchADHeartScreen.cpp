#include "WatchADHeartScreen.h"

WatchADHeartScreen::WatchADHeartScreen(SceneFields fields) : _images(fields.images) {}

void WatchADHeartScreen::MakeCommon() {
  _images[0]->SetColor(_baseColor);
  _images[1]->SetColor(_baseColorIcon);
  IsInteractable = true;
}

void WatchADHeartScreen::MakeEmpty() {
  _images[0]->SetColor({_baseColor.r, _baseColor.g, _baseColor.b, _alphaFade});
  _images[1]->SetColor({1.0f, 1.0f, 1.0f, _alphaFade});
  IsInteractable = false;
}

void WatchADHeartScreen::ToDo() {
  if (!IsInteractable) return;
  WatchAdHeartScreenButtonPressed.Raise();
}
