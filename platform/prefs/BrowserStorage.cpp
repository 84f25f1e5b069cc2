/*
 * Wraps a preferences store so that, in a browser build, commits are also written from the
 * in-memory file system to the browser's storage. Commit changes the wrapped store and starts a
 * write-back, which ends later in quillmark_persisted. A failed write-back is therefore reported
 * by a later Commit. Other builds return the store unchanged.
 */
#include "platform/prefs/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <utility>

namespace qm {

namespace {

// clang-format off
EM_JS(void, quillmark_persist, (), {
    FS.syncfs(false, function(err) {
        var text = err ? String(err.message || err.errno || err) : "";
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        // The buffer is freed right after this call, so the receiver has to copy the text.
        _quillmark_persisted(buffer);
        _free(buffer);
    });
});
// clang-format on

// The outcome of the last write-back, set from the browser's callback. One runs at a time; a
// commit made during one is written by another started when it ends.
std::string g_lastPersistError;
bool g_persisting = false;
bool g_persistAgain = false;

void Persist() {
    if (g_persisting) {
        g_persistAgain = true;
        return;
    }
    g_persisting = true;
    quillmark_persist();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quillmark_persisted(const char* error) {
    // Cleared first, or the Persist below would only set the flag again.
    g_persisting = false;
    g_lastPersistError = error ? error : "";
    if (!g_lastPersistError.empty()) emscripten_log(EM_LOG_ERROR, "saves not kept by the browser: %s", error);
    // Three commits made during one write-back lead to a single further one, which covers them
    // all.
    if (std::exchange(g_persistAgain, false)) Persist();
}

namespace {

class BrowserStoredPrefs final : public PrefsStore {
public:
    explicit BrowserStoredPrefs(std::unique_ptr<PrefsStore> store) : _store(std::move(store)) {}

    PrefsRead Get(std::string_view key) override { return _store->Get(key); }
    std::vector<std::string> Keys(std::string* error) override { return _store->Keys(error); }

    std::string Commit(const PrefsTransaction& t) override {
        // After a failed write-back, this transaction is refused without reaching the store, and
        // another write-back is started. Once that succeeds, commits are accepted again.
        if (!g_lastPersistError.empty()) {
            std::string why = "the browser did not keep the saves (" + g_lastPersistError + ")";
            Persist();
            return why;
        }
        std::string error = _store->Commit(t);
        if (error.empty()) Persist();
        return error;
    }

private:
    std::unique_ptr<PrefsStore> _store;
};

}  // namespace

std::unique_ptr<PrefsStore> KeepInBrowserStorage(std::unique_ptr<PrefsStore> store) {
    // A null store stays null, so callers can still test for it.
    if (!store) return store;
    return std::make_unique<BrowserStoredPrefs>(std::move(store));
}

}  // namespace qm

#else

namespace qm {

std::unique_ptr<PrefsStore> KeepInBrowserStorage(std::unique_ptr<PrefsStore> store) { return store; }

}  // namespace qm

#endif
