#include "Routine.h"

namespace platform {
namespace {

// Frame times are floats: twelve frames of 1/60 s must end a 0.2 s wait although their sum may
// fall short of it in the last bits.
constexpr double WAITEPSILON = 1e-5;

}  // namespace

void Routine::Tick(float deltaSeconds) {
  if (Done()) return;
  auto& promise = _handle.promise();
  promise.remaining -= deltaSeconds;
  if (promise.remaining > WAITEPSILON) return;
  Handle handle = _handle;  // the old libc++ resume() is not const
  handle.resume();
}

}  // namespace platform
