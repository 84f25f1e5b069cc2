// BrowserStorage: keeps a preference store's files in the browser's persistent storage.
//
// In a browser the program's files live in memory; the data folder is backed by IndexedDB (the
// page mounts it and reads it back before the program starts, platform/web/pre.js). After each
// committed transaction the wrapper writes the folder back, so a reload of the page continues the
// game. The write-back is asynchronous: when the browser refuses one (storage full, storage
// switched off), the next Commit fails with the browser's reason and writes nothing, as a save
// that cannot be written fails on the desktop (no save icon, "Not saved: ..." in the log); the
// failed commit asks for the write-back again, and saving resumes once one succeeds.
//
// On the desktop KeepInBrowserStorage returns the store unchanged. The wrapper owns the store.
#pragma once

#include <memory>

#include "engine/services/PrefsStore.h"

namespace qm {

std::unique_ptr<PrefsStore> KeepInBrowserStorage(std::unique_ptr<PrefsStore> store);

}  // namespace qm
