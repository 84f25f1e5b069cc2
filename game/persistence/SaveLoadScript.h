// SaveLoadScript: the storage controller. It owns the live progress record and its copies, and
// the profile, and reads and writes them through the preference store.
#pragma once

#include "game/persistence/SaveRecords.h"

namespace qm {

class SaveLoadScript {
public:
    NodesV2 Nodes;               // the live record, changed by effects as the game runs
    NodesV2 CheckpointNodes;     // taken by the checkpoint effect
    NodesV2 MapCheckpointNodes;  // full copy at each event start, autosave, new game and load
    NodesDataV1 NodesData;       // the player's profile
};

}  // namespace qm
