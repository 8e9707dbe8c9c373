#pragma once

#include "Scene.h"

// The three pointer roles through which the engine's pointer events reach a control.
class IButton : public platform::IPointerClickHandler,
                public platform::IPointerDownHandler,
                public platform::IPointerUpHandler {};
