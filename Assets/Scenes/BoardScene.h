#pragma once

#include "PhraseField.h"
#include "Renderer.h"
#include "Scene.h"

inline constexpr int BOARDLINES = 6;
inline constexpr int CELLSPERLINE = PhraseField::LINESTRIDE;

// The puzzle board: the object "Board" with its PhraseField, the lines "Line0" (top) to "Line5",
// each with the cells "Cell0" (left) to "Cell10". A cell is its frame (an image that catches the
// pointer) with the children "Letter", "Divider" and "Number". Nothing shows until a phrase is
// laid out. Its last child "FinishedPhrase" holds lines and cells of the same names, a still
// copy of a won board (see FinishedPhrase), hidden until a level is won.
struct BoardScene {
  // Where the board stands by default, in design coordinates: the upper middle of the screen,
  // between the top bar and the keyboard.
  static constexpr platform::Rect BOARDAREA{0.0f, 640.0f, platform::DESIGNWIDTH, 960.0f};

  // Builds the board under `parent`, whose local coordinates are design coordinates (a parent at
  // the origin with scale 1), centred in `area` and shrunk to fit it when it is smaller. The copy
  // of a won board moves into `winArea` while the win screen is open (none: it stays).
  static PhraseField& Build(platform::Scene& scene, platform::GameObject& parent,
                            platform::Rect area = BOARDAREA, platform::Rect winArea = {});
};
