// The page's storage: the game's values under one prefix in localStorage, written at once, and
// the analytics events, newest last, within a small bound.
'use strict';
(function (page) {
  var STOREPREFIX = 'cryptophrase.store.';
  var EVENTSKEY = 'cryptophrase.events';
  var EVENTSKEPT = 300;
  var JOURNALKEY = 'cryptophrase.batch';
  // Half of a UTF-16 pair without its other half: no UTF-8 text can hold it.
  var LONESURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  var LONESURROGATES = new RegExp(LONESURROGATE.source, 'g');

  function local() {
    try {
      return window.localStorage;
    } catch (refused) {
      return null;
    }
  }

  function isFull(error) {
    return error && (error.name === 'QuotaExceededError' ||
      error.name === 'NS_ERROR_DOM_QUOTA_REACHED' || error.code === 22);
  }

  function apply(storage, changes) {
    Object.keys(changes).forEach(function (key) {
      if (changes[key] === null) storage.removeItem(STOREPREFIX + key);
      else storage.setItem(STOREPREFIX + key, changes[key]);
    });
  }

  // A journal is an object of key to stored text, or null for a deletion; anything else is
  // damaged.
  function journalChanges(text) {
    var changes;
    try {
      changes = JSON.parse(text);
    } catch (damaged) {
      return null;
    }
    if (changes === null || typeof changes !== 'object' || Array.isArray(changes)) return null;
    var whole = Object.keys(changes).every(function (key) {
      return changes[key] === null || typeof changes[key] === 'string';
    });
    return whole ? changes : null;
  }

  // A batch that a closed page left half-applied is applied whole. When the storage is full it
  // stays as it is, whole, and the changes it still holds are returned to be read over the items.
  function finishJournal(storage) {
    var text = storage.getItem(JOURNALKEY);
    if (text === null) return null;
    var changes = journalChanges(text);
    if (!changes) {
      console.log('A damaged batch of stored values was dropped');
      storage.removeItem(JOURNALKEY);
      return null;
    }
    try {
      apply(storage, changes);
    } catch (error) {
      if (!isFull(error)) throw error;
      return changes;
    }
    storage.removeItem(JOURNALKEY);
    return null;
  }

  // Each value by key; a value or key that no UTF-8 text can hold is damaged (null), its key
  // shown with the replacement character.
  function readable(values) {
    var result = {};
    Object.keys(values).forEach(function (key) {
      var value = values[key];
      var whole = !LONESURROGATE.test(key) && (value === null || !LONESURROGATE.test(value));
      result[key.replace(LONESURROGATES, '\uFFFD')] = whole ? value : null;
    });
    return result;
  }

  page.store = {
    // A batch that could not be finished for want of space; writes wait until it is.
    pending: false,

    // Every value of ours by key (null for a damaged one), or the cause, as a string, when they
    // cannot be read.
    all: function () {
      var storage = local();
      if (!storage) return 'Browser storage is refused';
      try {
        var unfinished = finishJournal(storage);
        var values = {};
        for (var i = 0; i < storage.length; ++i) {
          var key = storage.key(i);
          if (key && key.indexOf(STOREPREFIX) === 0) {
            values[key.substring(STOREPREFIX.length)] = storage.getItem(key);
          }
        }
        this.pending = unfinished !== null;
        if (unfinished) {
          console.log('A stored batch could not be finished: the browser storage is full; ' +
            'it is kept whole and finished later');
          Object.keys(unfinished).forEach(function (key) {
            if (unfinished[key] === null) delete values[key];
            else values[key] = unfinished[key];
          });
        }
        return readable(values);
      } catch (failed) {
        return 'Browser storage could not be read';
      }
    },
    // A batch left unfinished is finished before anything newer is written, so that reading
    // it over the items never brings back an older value.
    settled: function (storage) {
      if (this.pending) this.pending = finishJournal(storage) !== null;
      return !this.pending;
    },
    set: function (key, value) {
      try {
        var storage = local();
        if (!this.settled(storage)) return false;
        storage.setItem(STOREPREFIX + key, value);
        return true;
      } catch (fullOrRefused) {
        return false;
      }
    },
    // The journal is one item, written whole or not at all; the changes follow it. When they
    // do not fit, the journal stays and keeps the batch whole.
    commit: function (changes) {
      try {
        var storage = local();
        if (!this.settled(storage)) return false;
        storage.setItem(JOURNALKEY, JSON.stringify(changes));
        try {
          apply(storage, changes);
        } catch (full) {
          this.pending = true;
          return false;
        }
        storage.removeItem(JOURNALKEY);
        return true;
      } catch (fullOrRefused) {
        return false;
      }
    },
    remove: function (key) {
      try {
        var storage = local();
        if (!this.settled(storage)) return false;
        storage.removeItem(STOREPREFIX + key);
        return true;
      } catch (refused) {
        return false;
      }
    },
    // Asks the browser not to clear the storage under pressure; it may say no.
    persist: function (log) {
      if (!navigator.storage || !navigator.storage.persist) return;
      navigator.storage.persist().then(function (granted) {
        if (!granted) log('Persistent storage not granted; the browser may clear progress');
      }, function () {});
    },
  };

  // The kept events, or null when they cannot be read (and so must not be written over).
  function storedEvents() {
    try {
      var text = local().getItem(EVENTSKEY);
      try {
        var list = JSON.parse(text || '[]');
        return Array.isArray(list) ? list : [];
      } catch (damaged) {
        return [];
      }
    } catch (refused) {
      return null;
    }
  }

  page.events = {
    kept: EVENTSKEPT,
    list: null,
    unread: false,
    record: function (line) {
      console.log(line);
      if (this.list === null) {
        this.list = storedEvents();
        this.unread = this.list === null;
        if (this.unread) this.list = [];
      }
      this.list.push(JSON.parse(line));
      if (this.list.length > EVENTSKEPT) this.list.splice(0, this.list.length - EVENTSKEPT);
      if (this.unread) return;
      try {
        local().setItem(EVENTSKEY, JSON.stringify(this.list));
      } catch (fullOrRefused) {
        // The store logs a refused storage; the events keep on in memory.
      }
    },
  };
})(window.cryptophrase = window.cryptophrase || {});
