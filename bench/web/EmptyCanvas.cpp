// The smallest canvas program built like the browser front end: it draws one frame on its page's
// canvas at the first animation frame, the yardstick of the game's first frame on the page.
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

EM_BOOL DrawFirstFrame(double, void*) {
  EM_ASM({
    var canvas = document.getElementById('game');
    var context = canvas.getContext('2d');
    context.fillStyle = '#1b2238';
    context.fillRect(0, 0, canvas.width, canvas.height);
    window.firstFrameAt = performance.now();
  });
  return EM_FALSE;
}

}  // namespace

int main() {
  emscripten_request_animation_frame(DrawFirstFrame, nullptr);
  return 0;
}
