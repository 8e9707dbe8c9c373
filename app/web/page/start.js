// The program's code and content, asked for before anything else on the page runs: the code
// compiles as it arrives, off the page's thread, while the page lays out and paints its loading
// picture. The page's head runs this as soon as it arrives, and the page's own scripts run it
// again first thing, which does nothing once it has run; whatever arrives first starts it.
'use strict';
(function (page) {
  if (page.arriving) return;

  function fetched(name) {
    return fetch(name, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      return response;
    });
  }

  // A host that serves the code under another type has it compiled whole.
  function whole() {
    return fetched('cryptophrase.wasm').then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  }

  page.arriving = {
    program: WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetched('cryptophrase.wasm'))
      .catch(whole) : whole(),
    content: fetched('content.pack').then(function (response) { return response.arrayBuffer(); }),
  };
})(window.cryptophrase = window.cryptophrase || {});
