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
    // Named before the nodes take the new screen's names.
    var active = document.activeElement;
    var focusedName = this.layer.contains(active) ? active.getAttribute('aria-label') : null;
    var focusedKey = this.layer.contains(active) ? active.dataset.key : null;
    // A screen change covers everything for a moment (the loading screen): the focused button
    // goes with it, and the focus is still the player's when the next screen comes.
    if (focusedName || active !== document.body) this.dropped = this.droppedKey = null;
    else focusedName = this.dropped;
    var elements = page.elements;
    for (var i = 0; i < elements.length; ++i) {
      var element = elements[i];
      var node = this.node(i);
      node.dataset.id = element.id;
      node.dataset.key = element.key;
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
    while (this.nodes.length > elements.length) {
      var gone = this.nodes.pop();
      if (gone === document.activeElement) {
        this.dropped = focusedName;
        this.droppedKey = focusedKey;
      }
      this.layer.removeChild(gone);
    }
    if (page.screen === this.screen) this.keep(focusedKey);
    this.follow(page.screen, focusedName, focusedKey);
  };

  Mirror.prototype.nodeOf = function (key) {
    return this.nodes.find(function (node) { return node.dataset.key === key; });
  };

  // Buttons are kept by place in the list: when the controls before the focused one change (a new
  // level's cells), the focus follows its own control to its new place. When its control is gone
  // while its screen is still in front (a pop-up shrinking away after its close button), the focus
  // goes back at once to the control that opened the pop-up, rather than to the page's body.
  Mirror.prototype.keep = function (focusedKey) {
    if (!focusedKey || document.activeElement.dataset.key === focusedKey) return;
    var top = this.openers && this.openers[this.openers.length - 1];
    var same = this.nodeOf(focusedKey) || (top && top.key && this.nodeOf(top.key));
    if (same) same.focus();
  };

  var LEVELENDS = ['win', 'lose'];

  // A screen or pop-up that opens takes the focus to its first control, its texts read with it;
  // one that closes gives it back to the control that opened it.
  Mirror.prototype.follow = function (screen, focusedName, focusedKey) {
    if (screen !== this.screen) {
      var before = this.screen;
      this.screen = screen;
      this.moving = null;
      // A player by touch has no focus in the layer, and gets no focus ring drawn over the game.
      if (before === undefined || !focusedName) return;
      this.openers = this.openers || [];
      var top = this.openers[this.openers.length - 1];
      if (top && top.screen === screen) {
        this.openers.pop();
        // A level's end leads on to a new start (the next level, the same one again): its first
        // control, its title read.
        this.moving = LEVELENDS.indexOf(before) >= 0 ? {} : { opener: top };
      } else {
        this.openers.push({ screen: before, name: focusedName, key: focusedKey || this.droppedKey });
        this.moving = {};
      }
    }
    if (this.moving) this.moveFocus();
  };

  // A pop-up grows into place: its buttons can come some frames after it is in front, the
  // focused control gone meanwhile, so the focus waits for them.
  Mirror.prototype.moveFocus = function () {
    var opener = this.moving.opener;
    var target = opener && (this.nodeOf(opener.key) ||
      this.nodes.find(function (node) { return node.getAttribute('aria-label') === opener.name; }));
    if (!target) target = this.nodes[0];
    if (!target) return;
    this.moving = null;
    this.dropped = this.droppedKey = null;
    this.texts.id = 'screen-texts';
    this.nodes.forEach(function (node) { node.removeAttribute('aria-describedby'); });
    if (!opener) target.setAttribute('aria-describedby', 'screen-texts');
    target.focus();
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
