#pragma once

#include "Keyboard.h"
#include "Scene.h"

// The keyboard object "Keyboard" with its Keyboard component and 33 keys "Key0" to "Key32" in
// three rows of eleven across the lower part of the screen, above the banner's strip. The keys
// carry no letters until the keyboard is initialised.
Keyboard& CreateKeyboard(platform::Scene& scene, platform::GameObject* parent = nullptr);
