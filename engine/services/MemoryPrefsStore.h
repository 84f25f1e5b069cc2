// MemoryPrefsStore: a PrefsStore held in memory, for tests and headless runs that must not touch
// the player's data. Commits are atomic like the real store's. A test can make the next reads or
// commits fail, to check that callers never mistake a failure for an absent key.
#pragma once

#include <map>

#include "engine/services/PrefsStore.h"

namespace qm {

class MemoryPrefsStore final : public PrefsStore {
public:
    PrefsRead Get(std::string_view key) override;
    std::vector<std::string> Keys(std::string* error = nullptr) override;
    std::string Commit(const PrefsTransaction& t) override;

    // Failure injection: while set, reads (or commits) fail with this message.
    std::string FailReads;
    std::string FailCommits;

    int CommitCount() const { return _commits; }
    const std::map<std::string, PrefsValue, std::less<>>& Values() const { return _values; }

private:
    std::map<std::string, PrefsValue, std::less<>> _values;
    int _commits = 0;
};

}  // namespace qm
