/*
 * Keeps preferences in a sorted map and answers reads and commits from it, unless a failure
 * message is set.
 */
#include "engine/services/MemoryPrefsStore.h"

namespace qm {

PrefsRead MemoryPrefsStore::Get(std::string_view key) {
    PrefsRead r;
    if (!FailReads.empty()) {
        r.error = FailReads;
        return r;
    }
    if (auto it = _values.find(key); it != _values.end()) r.value = it->second;
    return r;
}

std::vector<std::string> MemoryPrefsStore::Keys(std::string* error) {
    std::vector<std::string> keys;
    if (!FailReads.empty()) {
        if (error) *error = FailReads;
        return keys;
    }
    for (const auto& [k, v] : _values) keys.push_back(k);
    return keys;
}

std::string MemoryPrefsStore::Commit(const PrefsTransaction& t) {
    // Checked before the first write, so a failed commit changes nothing and isn't counted.
    if (!FailCommits.empty()) return FailCommits;
    // Order matters: a set followed by a delete of the same key leaves it absent.
    for (const auto& w : t.Writes()) {
        if (w.value) {
            _values.insert_or_assign(w.key, *w.value);
        } else if (auto it = _values.find(w.key); it != _values.end()) {
            _values.erase(it);
        }
    }
    ++_commits;
    return {};
}

}  // namespace qm
