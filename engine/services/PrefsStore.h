// PrefsStore: the key-value preference store that keeps the profile, the game slots and a few
// settings (screen size) across runs. Values are strings or 32-bit integers under text keys.
//
// Every write is atomic: a Commit applies all of its writes or none of them, so a game save that
// writes its slot and the profile together can never leave one new and the other old, and a crash
// or power cut leaves each key either as it was or as it was set. Reads and writes are synchronous
// (the game runs on one thread).
//
// Failures are values, not exceptions: a read tells "absent" apart from "could not read", because
// treating an unreadable profile as a missing one would write a fresh profile over the player's.
// This interface does not interpret values; the save forms live in game/persistence.
//
// The platform owns the implementation (SQLite on disk); tests use MemoryPrefsStore. Whoever
// creates a store owns it; the game holds a reference for as long as it runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

using PrefsValue = std::variant<std::string, int>;

// One key's value, or its absence, or why it could not be read.
struct PrefsRead {
    std::optional<PrefsValue> value;  // empty: no such key
    std::string error;                // non-empty: the store could not be read

    bool ok() const { return error.empty(); }
    bool exists() const { return value.has_value(); }
    const std::string* text() const { return value ? std::get_if<std::string>(&*value) : nullptr; }
    const int* number() const { return value ? std::get_if<int>(&*value) : nullptr; }
};

// Writes applied together by PrefsStore::Commit. Later writes to the same key win.
class PrefsTransaction {
public:
    struct Write {
        std::string key;
        std::optional<PrefsValue> value;  // empty: delete the key
    };

    PrefsTransaction& SetString(std::string key, std::string value) {
        _writes.push_back({std::move(key), PrefsValue(std::move(value))});
        return *this;
    }
    PrefsTransaction& SetInt(std::string key, int value) {
        _writes.push_back({std::move(key), PrefsValue(value)});
        return *this;
    }
    PrefsTransaction& Delete(std::string key) {
        _writes.push_back({std::move(key), std::nullopt});
        return *this;
    }

    const std::vector<Write>& Writes() const { return _writes; }
    bool empty() const { return _writes.empty(); }

private:
    std::vector<Write> _writes;
};

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual PrefsRead Get(std::string_view key) = 0;
    // Every key, sorted by byte value. `error` (when given) receives why listing failed.
    virtual std::vector<std::string> Keys(std::string* error = nullptr) = 0;
    // Applies every write of `t` in one transaction. Returns "" on success, else why nothing was
    // written.
    virtual std::string Commit(const PrefsTransaction& t) = 0;

    // Conveniences, each its own transaction.
    std::string SetString(std::string key, std::string value) {
        return Commit(PrefsTransaction().SetString(std::move(key), std::move(value)));
    }
    std::string SetInt(std::string key, int value) { return Commit(PrefsTransaction().SetInt(std::move(key), value)); }
    std::string DeleteKey(std::string key) { return Commit(PrefsTransaction().Delete(std::move(key))); }

    // The value when it is a string (an integer or a failed read gives `fallback`).
    std::string GetString(std::string_view key, std::string fallback = {}) {
        auto r = Get(key);
        const std::string* s = r.text();
        return s ? *s : std::move(fallback);
    }
    int GetInt(std::string_view key, int fallback = 0) {
        auto r = Get(key);
        const int* n = r.number();
        return n ? *n : fallback;
    }
    bool HasKey(std::string_view key) { return Get(key).exists(); }
};

}  // namespace qm
