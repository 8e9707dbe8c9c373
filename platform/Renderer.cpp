#include "Renderer.h"

#include <cmath>

namespace platform {

Rect RectAround(Vector3 centre, Vector3 worldScale, Vector2 size) {
  const float width = std::fabs(size.x * worldScale.x);
  const float height = std::fabs(size.y * worldScale.y);
  return {centre.x - width / 2.0f, centre.y - height / 2.0f, width, height};
}

Rect WorldRect(const Transform& transform) {
  return RectAround(transform.Position(), transform.LossyScale(), transform.Size());
}

}  // namespace platform
