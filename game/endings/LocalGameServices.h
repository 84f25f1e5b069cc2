// LocalGameServices: the game-services provider of a desktop game with no store service behind
// it. Signing in always succeeds at once. An achievement reported at 100% is unlocked: the
// first time, its unlock time is written to the preference store under "Achievement.<id>" and
// `onUnlocked` is called (the game shows its notice); later reports of it, in this run or any
// later one, change nothing. So an unlock is never lost across restarts and never announced
// twice. `quillmark saves show` lists the stored unlocks.
//
// When the store refuses the write (a store that could not be read at start, a full disk), the
// unlock is still announced once in this run and kept in memory, and the write is tried again on
// the next report, so it is stored as soon as the store takes it.
//
// It borrows the store and the log, which must outlive it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Log.h"
#include "engine/services/GameServices.h"
#include "engine/services/PrefsStore.h"

namespace qm {

class LocalGameServices : public GameServices {
public:
    LocalGameServices(PrefsStore* prefs, Log& log) : _prefs(prefs), _log(&log) {}

    void Authenticate(std::function<void(SignInStatus)> done) override;
    void ReportProgress(const std::string& id, double percent) override;

    // Called once per achievement, when it is unlocked for the first time.
    std::function<void(const std::string& id)> onUnlocked;
    // The clock of unlock times; by default the local time.
    std::function<DateTime()> Now;

    static constexpr const char* KeyPrefix = "Achievement.";
    static std::string KeyOf(const std::string& id) { return KeyPrefix + id; }
    // The stored unlocks of a store: identifier and unlock time as stored, in key order.
    static std::vector<std::pair<std::string, std::string>> StoredUnlocks(PrefsStore& prefs, std::string* error = nullptr);

private:
    PrefsStore* _prefs;
    Log* _log;
    // What this run knows: true once the unlock is in the store; false while only in memory.
    std::map<std::string, bool> _known;
};

}  // namespace qm
