// The player's files in the browser: the game's home folder is kept in
// IndexedDB (Emscripten's IDBFS). They are read in before the game starts, so
// the start-up finds them as it would on the desktop, and written back after
// every frame that changed one (tick) and at once when the tab is hidden or
// closed. One sync runs at a time and IndexedDB commits each whole or not at
// all, so a reload at any moment leaves the last synced files or the ones
// before them. A browser that refuses storage leaves the game in memory; the
// game says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var home = ENV.HOME || "/home/web_user";
  var storage = {
    refused: "",      // IndexedDB could not be opened or read: nothing is kept
    failure: "",      // the latest sync failed (quota); cleared by one that works
    syncing: false,
    again: false,
    synced: "",       // the files' signature when the last sync started
    syncs: 0,         // syncs finished without error, for the tests
    retryAt: 0,
  };
  Module.woofdenStorage = storage;

  function describe(error) {
    if (!error) return "unknown error";
    return (error.name ? error.name + ": " : "") + (error.message || String(error));
  }

  // Every path under home with its time and size: cheap, and any write shows in it.
  function signature() {
    var parts = [];
    var check = [home];
    while (check.length) {
      var path = check.pop();
      var names;
      try { names = FS.readdir(path); } catch (e) { continue; }
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === "." || names[i] === "..") continue;
        var child = path + "/" + names[i];
        var stat;
        try { stat = FS.stat(child); } catch (e) { continue; }
        if (FS.isDir(stat.mode)) check.push(child);
        parts.push(child + ":" + stat.mtime.getTime() + ":" + stat.size);
      }
    }
    return parts.sort().join("|");
  }

  function sync() {
    storage.syncing = true;
    storage.synced = signature();
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) {
        storage.failure = describe(error);
        storage.synced = "";
        storage.retryAt = Date.now() + 5000;
      } else {
        storage.failure = "";
        storage.told = "";
        storage.syncs += 1;
      }
      if (storage.again) {
        storage.again = false;
        storage.tick(true);
      }
    });
  }

  // Nothing written since the last sync began, and no sync running: what is in IndexedDB is what the game has.
  storage.settled = function () {
    return storage.refused !== "" || (!storage.syncing && signature() === storage.synced);
  };

  // now: a sync even while the last failure's retry wait runs (the tab is going away).
  storage.tick = function (now) {
    if (storage.refused) return;
    if (!now && Date.now() < storage.retryAt) return;
    if (signature() === storage.synced) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    sync();
  };

  try {
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
  } catch (error) {
    storage.refused = describe(error);
    return;
  }
  addRunDependency("woofden-storage");
  FS.syncfs(true, function (error) {
    if (error) storage.refused = describe(error);
    storage.synced = signature();
    removeRunDependency("woofden-storage");
  });
});
