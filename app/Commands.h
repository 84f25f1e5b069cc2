// The quillmark command line: playing and the authoring tools (check, dump, sim, saves).
// Each subcommand is a function over its options, so tests run them in-process.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace qm::app {

// `quillmark --version` prints "quillmark VERSION" and exits 0.
int Main(int argc, char** argv);

// Where `quillmark` without a pack looks for the demo pack, in this order: games/demo under the
// working folder; in the source tree the program was built in (<tree>/build/app/quillmark, so
// <tree>/games/demo); in the data folder of an installed program (<prefix>/bin/quillmark, so
// <prefix>/share/quillmark/games/demo). `executable` is the program's file; empty: only the first.
std::vector<std::filesystem::path> DefaultPackFolders(const std::filesystem::path& executable);
// The first of `folders` that is a game pack; "" when none is, with `error` naming every folder
// tried (as absolute paths) and how to name a pack instead.
std::string FindDefaultPack(const std::vector<std::filesystem::path>& folders, std::string& error);

struct CheckOptions {
    bool strict = false;    // warnings fail the check too
    bool coverage = false;  // also list, for each opcode, where it is used
    // A picture bundle (zip) whose pictures count as the pack's, for a pack that downloads them.
    std::string bundle{};
};

// Checks a pack: the load log and the story checker's findings, each as
// "file:row:col: level: message", then a summary line. Returns 1 when there are errors (with
// `strict`, also when there are warnings), 0 otherwise.
int Check(const std::string& pack, const CheckOptions& options, std::ostream& out);
int Check(const std::string& pack, std::ostream& out);
// Renders contact sheets of the pack's pictures (a layered background, the cards, the icons)
// headless into `outDir` as gallery_*.png.
int Gallery(const std::string& pack, const std::string& outDir, std::ostream& out);
// Prints the loaded tables, the language list and the load log as one JSON object.
int Dump(const std::string& pack, std::ostream& out);

}  // namespace qm::app
