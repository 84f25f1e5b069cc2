// StoryCheck: the story checker behind `quillmark check`. It reads a loaded pack (tables, texts,
// pictures folder, travel map) and reports what a player would run into: stories that lead
// nowhere, events nothing leads to, answers that can never be shown, dead ends, texts missing in a
// language, pictures the content names but the pack lacks, rows nothing uses, map points without
// paths, empty event pools, and pauses, characteristic changes and texts past what the game holds
// them to. `--coverage` lists where each opcode is used.
//
// The checker judges content by what the rules can ever do, not by playing it: a condition "can
// never hold" when no effect anywhere in the pack can make it true (an item no effect gives, a
// status never counted up, a skill never learned, a hero never made known, a duel never started,
// a characteristic bound it can never cross). It errs on the side of silence: whatever some effect
// might make true is taken as possible, so a finding is always a real fault or unused content.
//
// Findings go to a Log as error and warning entries with file and row (and column where a cell is
// meant). What counts as failing is the caller's decision. The checker changes nothing in the game.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/PackLoad.h"
#include "base/Log.h"

namespace qm::app::check {

// Appends the story findings for `loaded` to `out`. `bundlePictures`: the sprite names of the
// pack's picture bundle, found as if they were in sprites/.
void CheckStory(const LoadedPack& loaded, Log& out, const std::vector<std::string>& bundlePictures = {});

// Writes, for each opcode 1..66, its name, kind and every place that uses it.
void PrintCoverage(const LoadedPack& loaded, std::ostream& out);

}  // namespace qm::app::check
