// Draws what the game hands over on the canvas: sprites (SVG files, rasterised by the browser at
// the size they are drawn and cached by sprite, size and tint), plain rectangles and wrapped text.
'use strict';
(function (page) {
  var BARS = '#1b2238';
  var RASTERSKEPT = 400;
  var LAYOUTSKEPT = 600;
  var FONT = '"DejaVu Sans", Roboto, "Noto Sans", "Helvetica Neue", Arial, sans-serif';

  function colour(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) +
      ',' + a + ')';
  }

  // Sizes change every frame while something punches or grows; a cached raster at the next step
  // up is scaled the rest of the way, so a tween costs a handful of rasters, not one a frame.
  function step(size) {
    var unit = size < 64 ? 2 : size < 256 ? 4 : 8;
    return Math.max(unit, Math.ceil(size / unit) * unit);
  }

  // Newest-last map trimmed from the front.
  function remember(map, key, value, limit) {
    map.set(key, value);
    if (map.size > limit) map.delete(map.keys().next().value);
    return value;
  }

  function Painter(canvas, log) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.log = log;
    this.sprites = new Map();
    this.rasters = new Map();
    this.layouts = new Map();
  }

  Painter.prototype.begin = function () {
    var context = this.context;
    context.globalAlpha = 1;
    context.fillStyle = BARS;
    context.fillRect(0, 0, this.canvas.width, this.canvas.height);
  };

  Painter.prototype.end = function () {};

  // The picture of a sprite's file: an Image once loaded, null while it loads, false when missing.
  Painter.prototype.sprite = function (path) {
    var known = this.sprites.get(path);
    if (known !== undefined) return known.ready ? known.image : known.missing ? false : null;
    var entry = { image: new Image(), ready: false, missing: false };
    var log = this.log;
    var url = path;
    entry.image.onload = function () { entry.ready = true; };
    entry.image.onerror = function () {
      entry.missing = true;
      log(url + ': missing; drawn as a plain rectangle');
    };
    entry.image.src = url;
    this.sprites.set(path, entry);
    return null;
  };

  Painter.prototype.raster = function (path, image, width, height, r, g, b) {
    var w = step(width);
    var h = step(height);
    var tinted = r < 1 || g < 1 || b < 1;
    var key = path + '|' + w + '|' + h + (tinted ? '|' + r + ',' + g + ',' + b : '');
    var cached = this.rasters.get(key);
    if (cached) return cached;
    var raster = document.createElement('canvas');
    raster.width = w;
    raster.height = h;
    var context = raster.getContext('2d');
    context.drawImage(image, 0, 0, w, h);
    if (tinted) {
      // The colour multiplies the sprite; the sprite's own alpha is kept.
      context.globalCompositeOperation = 'multiply';
      context.fillStyle = colour(r, g, b, 1);
      context.fillRect(0, 0, w, h);
      context.globalCompositeOperation = 'destination-in';
      context.drawImage(image, 0, 0, w, h);
    }
    return remember(this.rasters, key, raster, RASTERSKEPT);
  };

  Painter.prototype.image = function (x, y, width, height, path, r, g, b, a, fill) {
    if (width < 0.5 || height < 0.5 || fill <= 0) return;
    var context = this.context;
    var picture = path ? this.sprite(path) : false;
    if (picture === null) return;
    context.globalAlpha = 1;
    if (picture === false) {
      context.fillStyle = colour(r, g, b, a);
      context.fillRect(x, y, width * fill, height);
      return;
    }
    var raster = this.raster(path, picture, width, height, r, g, b);
    context.globalAlpha = a;
    if (fill < 1) {
      context.save();
      context.beginPath();
      context.rect(x, y, width * fill, height);
      context.clip();
      context.drawImage(raster, x, y, width, height);
      context.restore();
    } else {
      context.drawImage(raster, x, y, width, height);
    }
    context.globalAlpha = 1;
  };

  // Words broken into lines that fit the width; a word wider than the line stands alone.
  Painter.prototype.layout = function (text, size, width) {
    var key = size + '|' + Math.round(width) + '|' + text;
    var known = this.layouts.get(key);
    if (known) return known;
    var context = this.context;
    var lines = [];
    text.split('\n').forEach(function (paragraph) {
      var line = '';
      paragraph.split(' ').forEach(function (word) {
        var tried = line ? line + ' ' + word : word;
        if (line && context.measureText(tried).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      });
      lines.push(line);
    });
    return remember(this.layouts, key, lines, LAYOUTSKEPT);
  };

  var ALIGN = ['left', 'center', 'right'];

  Painter.prototype.text = function (x, y, width, height, text, size, r, g, b, a, alignment) {
    if (size < 1) return;
    var context = this.context;
    context.font = size.toFixed(1) + 'px ' + FONT;
    var lines = this.layout(text, size.toFixed(1), width);
    var lineHeight = size * 1.2;
    var top = y + height / 2 - (lines.length * lineHeight) / 2 + lineHeight / 2;
    var left = alignment === 0 ? x : alignment === 2 ? x + width : x + width / 2;
    context.textAlign = ALIGN[alignment] || 'center';
    context.textBaseline = 'middle';
    context.fillStyle = colour(r, g, b, a);
    for (var i = 0; i < lines.length; ++i) context.fillText(lines[i], left, top + i * lineHeight);
  };

  page.Painter = Painter;
})(window.cryptophrase = window.cryptophrase || {});
