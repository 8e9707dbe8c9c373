// The game's tune through Web Audio. Browsers let a page make sound only after a touch or a key,
// so the output starts at the first one. The game's player follows the sound setting itself (it
// fades out to silence), so the output only stops while the page is hidden.
'use strict';
(function (page) {
  var FRAMES = 2048;
  var RATE = 48000;  // the game's player renders at this rate; the browser resamples

  function Sound(render) {
    this.render = render;
    this.context = null;
    this.shown = true;
  }

  Sound.prototype.unlock = function () {
    if (this.context) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context({ sampleRate: RATE });
    } catch (unsupportedRate) {
      this.context = new Context();
    }
    var node = this.context.createScriptProcessor(FRAMES, 0, 1);
    var render = this.render;
    node.onaudioprocess = function (event) { render(event.outputBuffer.getChannelData(0)); };
    node.connect(this.context.destination);
    this.apply();
  };

  Sound.prototype.apply = function () {
    if (!this.context) return;
    if (this.shown) this.context.resume();
    else this.context.suspend();
  };

  // A hidden page is silent, whatever the setting.
  Sound.prototype.setShown = function (shown) { this.shown = shown; this.apply(); };

  page.Sound = Sound;
})(window.cryptophrase = window.cryptophrase || {});
