// The page's storage: the game's values under one prefix in localStorage, written at once, and
// the analytics events, newest last, within a small bound.
'use strict';
(function (page) {
  var STOREPREFIX = 'cryptophrase.store.';
  var EVENTSKEY = 'cryptophrase.events';
  var EVENTSKEPT = 300;
  var JOURNALKEY = 'cryptophrase.batch';

  function local() {
    try {
      return window.localStorage;
    } catch (refused) {
      return null;
    }
  }

  function apply(storage, changes) {
    Object.keys(changes).forEach(function (key) {
      if (changes[key] === null) storage.removeItem(STOREPREFIX + key);
      else storage.setItem(STOREPREFIX + key, changes[key]);
    });
  }

  // A batch that a closed page left half-applied is applied whole.
  function finishJournal(storage) {
    var journal = storage.getItem(JOURNALKEY);
    if (journal === null) return;
    try {
      apply(storage, JSON.parse(journal));
    } catch (damaged) {
      console.log('A damaged batch of stored values was dropped');
    }
    storage.removeItem(JOURNALKEY);
  }

  page.store = {
    // Every value of ours by key, or null when the browser refuses the storage.
    all: function () {
      var storage = local();
      if (!storage) return null;
      try {
        finishJournal(storage);
        var values = {};
        for (var i = 0; i < storage.length; ++i) {
          var key = storage.key(i);
          if (key && key.indexOf(STOREPREFIX) === 0) {
            values[key.substring(STOREPREFIX.length)] = storage.getItem(key);
          }
        }
        return values;
      } catch (refused) {
        return null;
      }
    },
    set: function (key, value) {
      try {
        local().setItem(STOREPREFIX + key, value);
        return true;
      } catch (fullOrRefused) {
        return false;
      }
    },
    // The journal is one item, written whole or not at all; the changes follow it.
    commit: function (changes) {
      try {
        var storage = local();
        storage.setItem(JOURNALKEY, JSON.stringify(changes));
        apply(storage, changes);
        storage.removeItem(JOURNALKEY);
        return true;
      } catch (fullOrRefused) {
        return false;
      }
    },
    remove: function (key) {
      try {
        local().removeItem(STOREPREFIX + key);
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

  function storedEvents() {
    try {
      var list = JSON.parse(local().getItem(EVENTSKEY) || '[]');
      return Array.isArray(list) ? list : [];
    } catch (damagedOrRefused) {
      return [];
    }
  }

  page.events = {
    kept: EVENTSKEPT,
    list: null,
    record: function (line) {
      console.log(line);
      if (this.list === null) this.list = storedEvents();
      this.list.push(JSON.parse(line));
      if (this.list.length > EVENTSKEPT) this.list.splice(0, this.list.length - EVENTSKEPT);
      try {
        local().setItem(EVENTSKEY, JSON.stringify(this.list));
      } catch (fullOrRefused) {
        // The store logs a refused storage; the events keep on in memory.
      }
    },
  };
})(window.cryptophrase = window.cryptophrase || {});
