#pragma once

#include "Scene.h"
#include "TutorialController.h"

// The tutorial object "Tutorial" with its TutorialController: the keyboard panel
// "KeyboardPanel" just above the keyboard, the phrase-field panel "PhraseFieldPanel" over the
// upper part of the screen (each with a "Heading" and an "Instruction" label), the finger
// "Finger" and the inactive circle template "CircleTemplate". Nothing of it shows or catches the
// pointer until the first step.
TutorialController& CreateTutorial(platform::Scene& scene, platform::GameObject* parent = nullptr);
