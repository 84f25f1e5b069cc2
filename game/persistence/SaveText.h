// The compact text forms of the save records: the game form of a progress record (NodesV2, with
// its path snapshots) and the profile form (NodesDataV1). Each stored slot and the stored profile
// is one such text in the preference store.
//
// Texts written by earlier runs must keep reading, so every separator, position and encoding here
// is fixed: "$" ends each top-level game field and separates profile fields, "^" ends each field of
// a path snapshot, ";" separates list elements and map entries, "#" the parts of one entry, "@"
// stands for an empty collection, "%" separates path snapshots and "!" a path number from its
// snapshot text.
//
// The writers are total: every record gives a text that the readers accept. The readers are
// strict about what the writers never produce (a number that does not parse, a missing field, a
// snapshot cut short): they fail with a SaveTextError naming the field and leave the target record
// exactly as it was, so a damaged value never half-fills a record.
//
// These are pure functions over records the caller owns; they keep no state.
#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "game/persistence/SaveRecords.h"
#include "game/rules/GameManager.h"

namespace qm {

// Why a stored text could not be read.
struct SaveTextError {
    std::string where;    // "field 3 (Items)", "PathData[4] field 24 (SavesData)"; "" for the whole text
    std::string message;  // what is wrong with it

    // "field 3 (Items): "x" is not a number"
    std::string Describe() const;
};

// The game form of `Nodes`. `addPathData` true writes a top-level text ("$" after each field, the
// path snapshots in the last field); false a path snapshot's text ("^", no snapshots).
// The summary field is computed now from the game state (chapter, in-event flag) and `saveTime`,
// and the music field is the game state's current music list, not the record's.
std::string SaveMobGame(const NodesV2& Nodes, bool addPathData, const GameManager& gm, const DateTime& saveTime);
inline std::string SaveMobGame(const NodesV2& Nodes, bool addPathData, const GameManager& gm) {
    return SaveMobGame(Nodes, addPathData, gm, DateTime::Now());
}

// Reads a game text into `Nodes`. Fields stored as "@" leave the record's field as it is (the
// storage controller empties every collection before reading). Returns false and fills `error`
// when the text does not follow the form; `Nodes` is then unchanged.
bool LoadMobGame(NodesV2& Nodes, std::string_view saveData, bool addPathData, SaveTextError* error = nullptr);

// The profile form of `NodesData`, with the game state's stored-only flag.
std::string SaveMobData(const NodesDataV1& NodesData, bool reservedFlag);

// Reads a profile text into `NodesData` and `reservedFlag`. Pieces containing "@" are skipped and
// fields missing at the end keep their values. Returns false and fills `error` when a field does
// not parse; both targets are then unchanged.
bool LoadMobData(NodesDataV1& NodesData, bool& reservedFlag, std::string_view saveData, SaveTextError* error = nullptr);

// Field names of the game form by position (0..32), as error messages and tools show them.
const char* GameFieldName(int field);
// Field names of the profile form by position (0..13).
const char* ProfileFieldName(int field);

}  // namespace qm
