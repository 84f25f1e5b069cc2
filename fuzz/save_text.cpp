// Fuzz target for the stored save texts: the game form (top level and path snapshot) and the
// profile form. Stored values can be damaged on disk or edited by hand, so the readers must reject
// anything malformed without crashing, leaking or hanging. On top of that, whatever a reader
// accepts, the writer must turn into a text the reader accepts again: the game must never write a
// save it cannot read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/SaveText.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qm::GameManager gm;
    const qm::DateTime when{2024, 5, 17, 9, 30, 0};

    for (bool topLevel : {true, false}) {
        qm::NodesV2 record;
        const qm::NodesV2 before = record;
        if (qm::LoadMobGame(record, text, topLevel)) {
            gm.MusicTracks = record.Music;
            std::string written = qm::SaveMobGame(record, topLevel, gm, when);
            qm::NodesV2 again;
            Require(qm::LoadMobGame(again, written, topLevel));
        } else {
            // A failed read leaves the target as it was.
            Require(record == before);
        }
    }

    qm::NodesDataV1 profile;
    bool reserved = false;
    if (qm::LoadMobData(profile, reserved, text)) {
        std::string written = qm::SaveMobData(profile, reserved);
        qm::NodesDataV1 again;
        bool reservedAgain = false;
        Require(qm::LoadMobData(again, reservedAgain, written));
        Require(reservedAgain == reserved);
    } else {
        Require(profile == qm::NodesDataV1{} && !reserved);
    }
    return 0;
}
