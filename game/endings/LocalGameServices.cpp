/*
 * Unlocks achievements against a preference store. A full report is looked up in `_known`, then,
 * the first time in this run, in the store; an id found in neither is written and announced.
 */
#include "game/endings/LocalGameServices.h"

#include <fmt/format.h>

namespace qm {

void LocalGameServices::Authenticate(std::function<void(SignInStatus)> done) {
    if (done) done(SignInStatus::Success);
}

void LocalGameServices::ReportProgress(const std::string& id, double percent) {
    if (percent < 100 || id.empty()) return;
    auto known = _known.find(id);
    if (known != _known.end() && known->second) return;
    // False after a refused write: `_known` then holds the id as false, so the next report tries
    // the write again without a second warning or announcement.
    bool announce = known == _known.end();
    if (announce && _prefs) {
        PrefsRead stored = _prefs->Get(KeyOf(id));
        if (stored.exists()) {
            // Unlocked in an earlier run: already announced then.
            _known[id] = true;
            return;
        }
    }
    bool written = false;
    if (_prefs) {
        std::string time = (Now ? Now() : DateTime::Now()).ToString();
        std::string error = _prefs->SetString(KeyOf(id), time);
        written = error.empty();
        if (!written && announce) _log->Warning(fmt::format("the achievement {} could not be stored ({}); it is tried again", id, error));
    }
    // Without a store this stays false, yet the entry itself is enough to stop further
    // announcements.
    _known[id] = written;
    if (announce && onUnlocked) onUnlocked(id);
}

std::vector<std::pair<std::string, std::string>> LocalGameServices::StoredUnlocks(PrefsStore& prefs, std::string* error) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string prefix = KeyPrefix;
    for (const auto& key : prefs.Keys(error)) {
        // A key that is the bare prefix carries no id and is skipped.
        if (key.compare(0, prefix.size(), prefix) != 0 || key.size() == prefix.size()) continue;
        out.emplace_back(key.substr(prefix.size()), prefs.GetString(key));
    }
    return out;
}

}  // namespace qm
