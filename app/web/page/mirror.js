// The accessible layer over the canvas: one real button per element the game reports (buttons,
// cells, keys), placed over its picture, named, focusable, and activated as a tap on it; and a
// live region that speaks what happens.
'use strict';
(function (page) {
  function Mirror(layer, announcer, activate) {
    this.layer = layer;
    this.announcer = announcer;
    this.activate = activate;
    this.nodes = [];
    this.spoken = [];
  }

  Mirror.prototype.node = function (index) {
    var node = this.nodes[index];
    if (node) return node;
    node = document.createElement('button');
    node.type = 'button';
    var mirror = this;
    node.addEventListener('click', function (event) {
      event.preventDefault();
      if (node.getAttribute('aria-disabled') !== 'true') mirror.activate(Number(node.dataset.id));
    });
    this.layer.appendChild(node);
    this.nodes[index] = node;
    return node;
  };

  function set(node, attribute, value) {
    if (node.getAttribute(attribute) !== value) node.setAttribute(attribute, value);
  }

  // Nodes are kept in place and only their changed attributes touched, so the focus stays where
  // a screen reader left it.
  // The page speaks the game's language: its own language, title and words.
  function follow(page) {
    set(document.documentElement, 'lang', page.lang);
    if (document.title !== page.title) document.title = page.title;
    var turn = document.getElementById('turn-text');
    if (turn && turn.textContent !== page.turn) turn.textContent = page.turn;
  }

  // The texts of the screen in front, read before its buttons.
  Mirror.prototype.showTexts = function (texts) {
    if (!this.texts) {
      this.texts = document.createElement('div');
      this.texts.className = 'hidden-text';
      this.layer.insertBefore(this.texts, this.layer.firstChild);
    }
    var shown = Array.prototype.map.call(this.texts.childNodes, function (node) { return node.textContent; });
    if (shown.join('\n') === texts.join('\n')) return;
    this.texts.textContent = '';
    for (var i = 0; i < texts.length; ++i) {
      var line = document.createElement('p');
      line.textContent = texts[i];
      this.texts.appendChild(line);
    }
  };

  Mirror.prototype.update = function (page) {
    follow(page);
    set(this.layer, 'aria-label', page.title);
    this.showTexts(page.texts || []);
    var elements = page.elements;
    for (var i = 0; i < elements.length; ++i) {
      var element = elements[i];
      var node = this.node(i);
      node.dataset.id = element.id;
      node.className = element.role;
      set(node, 'aria-label', element.name);
      set(node, 'aria-disabled', element.enabled ? 'false' : 'true');
      if (element.pressed === undefined) node.removeAttribute('aria-pressed');
      else set(node, 'aria-pressed', element.pressed ? 'true' : 'false');
      node.style.left = element.x + 'px';
      node.style.top = element.y + 'px';
      node.style.width = element.width + 'px';
      node.style.height = element.height + 'px';
    }
    while (this.nodes.length > elements.length) this.layer.removeChild(this.nodes.pop());
  };

  var KEPT = 6;  // announcements left in the region, the oldest dropped

  // Each announcement is a line of its own added to the live region, so that every one is
  // spoken, in order, the same words twice included.
  Mirror.prototype.announce = function (text) {
    this.spoken.push(text);
    var line = document.createElement('p');
    line.textContent = text;
    this.announcer.appendChild(line);
    while (this.announcer.childNodes.length > KEPT) this.announcer.removeChild(this.announcer.firstChild);
  };

  page.Mirror = Mirror;
})(window.cryptophrase = window.cryptophrase || {});
