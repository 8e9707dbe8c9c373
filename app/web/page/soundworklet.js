// Plays the blocks of samples the page renders, in order, and hands each back once played so
// that the page fills it again. Silence while none has arrived.
'use strict';
class GameSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.at = 0;
    this.port.onmessage = (event) => this.blocks.push(event.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let written = 0;
    while (written < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const count = Math.min(out.length - written, block.length - this.at);
      out.set(block.subarray(this.at, this.at + count), written);
      written += count;
      this.at += count;
      if (this.at === block.length) {
        this.blocks.shift();
        this.at = 0;
        this.port.postMessage(block, [block.buffer]);
      }
    }
    out.fill(0, written);
    return true;
  }
}
registerProcessor('cryptophrase-sound', GameSound);
