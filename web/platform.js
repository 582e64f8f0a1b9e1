// The browser side of the platform layer, run before main (emcc --pre-js):
// - the data folder (SDL's preference path, under /libsdl) lives on IndexedDB: read before
//   main starts, copied back after every stored write (engine/os/durable_sync_web.cpp calls
//   Module.lhSyncData; copies are coalesced) and whenever the page is hidden or left;
// - the page's visibility and the browser's Back reach the game (lh_page_visible, lh_page_back);
// - the page's audio context is resumed on the first touch, click or key, as browsers require.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('lh-data-folder');
  FS.syncfs(true, function (err) {
    if (err) console.warn('data folder: cannot read the stored data (' + err + '); starting fresh');
    removeRunDependency('lh-data-folder');
  });
});

(function () {
  var syncing = false;
  var again = false;
  Module.lhSyncsDone = 0;
  Module.lhSyncIdle = function () { return !syncing && !again; };
  Module.lhSyncData = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('data folder: cannot store the data (' + err + ')');
      Module.lhSyncsDone++;
      if (again) { again = false; Module.lhSyncData(); }
    });
  };

  var started = false;
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { started = true; });
  function visible(v) {
    if (started && Module._lh_page_visible) Module._lh_page_visible(v ? 1 : 0);
  }
  Module.lhPageVisible = visible;
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (hidden) Module.lhSyncData();
    visible(!hidden);
  });
  window.addEventListener('pagehide', function () { Module.lhSyncData(); });

  Module.lhBack = function () { if (started && Module._lh_page_back) Module._lh_page_back(); };

  function resumeAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });
})();
