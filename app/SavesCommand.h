// `quillmark saves`: the stored slots and profile, for players and support.
//
//   saves list   [--prefs FILE]          each key; slots and profile with their summary or "damaged"
//   saves show KEY [--prefs FILE]        one stored value decoded as JSON, with the record field names
//   saves export FILE [--prefs FILE]     every key to a JSON object (text values as strings, integer
//                                        values as numbers); FILE "-" is standard output
//   saves import FILE [--prefs FILE]     every key of such a JSON object into the store, in one
//                                        transaction, after writing a backup of the whole store
//
// Without --prefs the game's default database is used (--game NAME picks the game, "demo" by
// default). Inspecting opens the database read-only and never creates or changes a file; none of
// these commands can run while the game holds the database open. The commands only read and write
// the store through the same save forms as the game; they never repair a damaged value. Import
// writes its backup under a name no other file has (a counter is added when needed).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace qm::app {

// Adds the "saves" subcommand and its four commands to `cli`. The callback runs the chosen
// command and leaves its exit status in `exitCode` (0 success, 1 failure).
CLI::App* AddSavesCommand(CLI::App& cli, int& exitCode);

// Runs `saves` with the arguments after the word "saves" ({"show", "Game0", "--prefs", "p.db"}),
// printing results to `out` and errors to `err`. Returns the exit status.
int Saves(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm::app
