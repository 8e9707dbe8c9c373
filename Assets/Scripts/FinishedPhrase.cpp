#include "FinishedPhrase.h"

#include <algorithm>

namespace {
constexpr float GLIDESECONDS = 0.25f;
constexpr int GLIDESTEPS = 15;

// Quick at first, settling gently, as the game's tweens ease.
float Eased(float share) {
  return share * (2.0f - share);
}
}  // namespace

FinishedPhrase::FinishedPhrase(SceneFields fields)
    : _lettersLines(std::move(fields.lettersLines)), _winArea(fields.winArea) {
  for (LettersLine* line : _lettersLines) {
    for (LetterBox* cell : line->LetterBoxes()) cell->IsInteractable = false;
  }
}

void FinishedPhrase::Show(const std::vector<LettersLine*>& board, const LetterBox* lastFilled) {
  PutInPlace();
  const std::size_t lines = std::min(board.size(), _lettersLines.size());
  for (std::size_t line = 0; line < lines; ++line) {
    LettersLine& copy = *_lettersLines[line];
    copy.GetTransform().SetLocalPosition(board[line]->GetTransform().LocalPosition());
    const std::vector<LetterBox*>& from = board[line]->LetterBoxes();
    const std::vector<LetterBox*>& to = copy.LetterBoxes();
    for (std::size_t cell = 0; cell < std::min(from.size(), to.size()); ++cell) {
      CopyCell(*from[cell], *to[cell]);
      if (from[cell] == lastFilled) to[cell]->PunchLetterText();
    }
    board[line]->GetGameObject().SetActive(false);
  }
  GetGameObject().SetActive(true);
}

void FinishedPhrase::Hide(const std::vector<LettersLine*>& board) {
  PutInPlace();
  GetGameObject().SetActive(false);
  for (LettersLine* line : board) line->GetGameObject().SetActive(true);
}

void FinishedPhrase::CopyCell(const LetterBox& from, LetterBox& to) const {
  to.SetLetterToBox(from.Letter());
  to.UpdateNumberAndPosition(from.Number(), from.Position());
  switch (from.State()) {
    case LetterBoxState::Hidden:
      _stateController.HideLetterBox(to);
      break;
    case LetterBoxState::Filled:
      _stateController.MakeFilled(to);
      break;
    default:
      _stateController.MakeEmpty(to);
      break;
  }
}

void FinishedPhrase::MakeRoomForWinScreen() {
  if (!IsShown() || _winArea.height <= 0.0f) return;
  const Place to = PlaceInWinArea();
  const Place from{GetTransform().LocalPosition(), GetTransform().LocalScale().y};
  if (to.scale == from.scale && to.position.y == from.position.y) return;
  StartRoutine(Glide(from, to, ++_glides));
}

void FinishedPhrase::PutInPlace() {
  ++_glides;
  SetPlace({});
}

FinishedPhrase::Place FinishedPhrase::PlaceInWinArea() const {
  // The shown lines' extent, local to the copy.
  float bottom = 0.0f, top = 0.0f;
  bool any = false;
  for (const LettersLine* line : _lettersLines) {
    const std::vector<LetterBox*>& cells = line->LetterBoxes();
    const bool shown = std::any_of(cells.begin(), cells.end(), [](const LetterBox* cell) {
      return cell->State() != LetterBoxState::Hidden;
    });
    if (!shown) continue;
    const float y = line->GetTransform().LocalPosition().y;
    const float half = line->GetTransform().Size().y / 2.0f;
    bottom = any ? std::min(bottom, y - half) : y - half;
    top = any ? std::max(top, y + half) : y + half;
    any = true;
  }
  const platform::Transform* parent = GetTransform().Parent();
  const Vector3 origin = parent != nullptr ? parent->Position() : Vector3{};
  const float unit = parent != nullptr ? parent->LossyScale().y : 1.0f;
  if (!any || unit <= 0.0f) return {};
  const float worldBottom = origin.y + bottom * unit;
  const float worldTop = origin.y + top * unit;
  const float areaTop = _winArea.y + _winArea.height;
  if (worldBottom >= _winArea.y && worldTop <= areaTop) return {};
  // Centred in the area, as large as fits and never larger than on the board.
  const float scale = std::min(1.0f, _winArea.height / (worldTop - worldBottom));
  const float middle = (_winArea.y + areaTop) / 2.0f;
  return {{0.0f, (middle - origin.y) / unit - scale * (bottom + top) / 2.0f, 0.0f}, scale};
}

platform::Routine FinishedPhrase::Glide(Place from, Place to, int glide) {
  for (int step = 1; step <= GLIDESTEPS; ++step) {
    co_await platform::WaitForSeconds{GLIDESECONDS / float(GLIDESTEPS)};
    if (glide != _glides) co_return;
    const float share = Eased(float(step) / float(GLIDESTEPS));
    SetPlace({from.position + (to.position - from.position) * share,
              from.scale + (to.scale - from.scale) * share});
  }
}

void FinishedPhrase::SetPlace(const Place& place) {
  GetTransform().SetLocalPosition(place.position);
  GetTransform().SetLocalScale({place.scale, place.scale, 1.0f});
}
