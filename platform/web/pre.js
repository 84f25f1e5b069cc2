// Runs in the page before the program starts: puts the browser's persistent storage (IndexedDB)
// under the data folder the program keeps its saves in, and holds the start until the stored
// files are read back, so the program opens its preference store as it does on the desktop.
// platform/prefs/BrowserStorage.cpp writes the files back after every save.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
    var data = '/home/web_user/.local/share';
    FS.mkdirTree(data);
    FS.mount(IDBFS, {}, data);
    addRunDependency('stored-saves');
    FS.syncfs(true, function(err) {
        // Without storage the game still plays; the store then reports that it cannot keep saves.
        if (err) console.warn('the browser storage could not be read: ' + err);
        removeRunDependency('stored-saves');
    });
});
