// The game's tune through Web Audio. Browsers let a page make sound only after a touch or a key,
// so the output starts at the first one; until then the page keeps what the game asked for.
'use strict';
(function (page) {
  var FRAMES = 2048;

  function Sound(render) {
    this.render = render;
    this.context = null;
    this.wanted = false;
    this.shown = true;
  }

  Sound.prototype.unlock = function () {
    if (this.context) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    var node = this.context.createScriptProcessor(FRAMES, 0, 1);
    var render = this.render;
    var rate = this.context.sampleRate;
    node.onaudioprocess = function (event) {
      render(event.outputBuffer.getChannelData(0), rate);
    };
    node.connect(this.context.destination);
    this.apply();
  };

  Sound.prototype.apply = function () {
    if (!this.context) return;
    if (this.wanted && this.shown) this.context.resume();
    else this.context.suspend();
  };

  Sound.prototype.play = function () { this.wanted = true; this.apply(); };
  Sound.prototype.pause = function () { this.wanted = false; this.apply(); };
  // A hidden page is silent, whatever the setting.
  Sound.prototype.setShown = function (shown) { this.shown = shown; this.apply(); };

  page.Sound = Sound;
})(window.cryptophrase = window.cryptophrase || {});
