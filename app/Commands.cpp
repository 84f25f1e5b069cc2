/*
 * Turns the command line into one call of a command function and returns that call's result as the
 * exit status. Options are bound to local variables first, parsing fills them, and then the
 * subcommand found parsed runs with them. Without a subcommand a pack is played: the one named, or
 * else the first usable one among folders derived from the working folder and the program's own
 * file.
 */
#include "app/Commands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/PackLoad.h"
#include "app/PlayCommand.h"
#include "app/SavesCommand.h"
#include "app/sim/EventFlowSim.h"

#ifndef QUILLMARK_VERSION
#define QUILLMARK_VERSION "dev"
#endif

namespace qm::app {

namespace {

// "1,3,2" -> {1, 3, 2}; a piece that is not a whole number is a usage error.
std::vector<int> ParseChoices(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        // Empty pieces are passed over, so "1,,3" gives {1, 3} and an option left out gives an
        // empty list.
        if (piece.empty()) continue;
        std::size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(piece, &used);
        } catch (const std::exception&) {
            // stoi throws on text without a number and on a number beyond int. A count of 0 cannot
            // equal the size of a non-empty piece, so both end in the usage error below.
            used = 0;
        }
        // stoi stops at the first character it cannot use: "3x" yields 3 with one of two
        // characters used, and is refused.
        if (used != piece.size()) throw CLI::ValidationError("--choose", "'" + piece + "' is not a whole number");
        out.push_back(value);
    }
    return out;
}

}  // namespace

std::vector<std::filesystem::path> DefaultPackFolders(const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    std::vector<fs::path> out{fs::path("games") / "demo"};
    if (!executable.empty()) {
        fs::path bin = executable.parent_path();
        for (fs::path folder : {bin / ".." / ".." / "games" / "demo", bin / ".." / "share" / "quillmark" / "games" / "demo"}) {
            // The ".." parts are removed by text alone, without a look at the disk:
            // /a/build/app/../../games/demo becomes /a/games/demo.
            folder = folder.lexically_normal();
            // Paths are compared as text. A relative executable build/app/quillmark leads to
            // games/demo again, which is dropped; an absolute path to that same folder stays in
            // the list.
            if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
        }
    }
    return out;
}

std::string FindDefaultPack(const std::vector<std::filesystem::path>& folders, std::string& error) {
    std::string tried;
    for (const auto& folder : folders) {
        // An empty answer from PackProblem means the folder can be used; `error` is then left as
        // it was.
        if (PackProblem(folder.string()).empty()) return folder.string();
        std::error_code ec;
        auto shown = folder.is_absolute() ? folder : std::filesystem::absolute(folder, ec);
        tried += (tried.empty() ? "" : ", ") + (ec ? folder : shown).string();
    }
    error = "no game pack was given and the demo pack is in none of the folders looked in (" + tried +
            "); give the pack folder: quillmark PACK";
    return {};
}

int Main(int argc, char** argv) {
    CLI::App cli{"Quillmark: narrative card game engine"};
    cli.require_subcommand(0, 1);
    cli.set_version_flag("--version", std::string("quillmark ") + QUILLMARK_VERSION, "Print the name and version and exit");
    // Without a subcommand, quillmark plays the pack.
    PlayOptions playOptions;
    AddPlayOptions(cli, playOptions);
    // Shared by the pack options of check, dump, sim and gallery, which works because at most one
    // subcommand is accepted. Playing uses playOptions.pack instead.
    std::string pack = "games/demo";

    CheckOptions checkOptions;
    auto* check = cli.add_subcommand("check", "Check a game pack: load errors, broken story, missing texts and pictures, unused rows");
    check->add_option("pack", pack, "Game pack folder")->required()->check(PackFolderCheck());
    check->add_flag("--strict", checkOptions.strict, "Warnings fail the check too");
    check->add_flag("--coverage", checkOptions.coverage, "List, for each opcode, where the pack uses it");
    check->add_option("--bundle", checkOptions.bundle, "A picture bundle (zip) whose pictures count as the pack's");

    auto* dump = cli.add_subcommand("dump", "Print the loaded tables as JSON");
    dump->add_option("pack", pack, "Game pack folder")->required()->check(PackFolderCheck());

    sim::SimOptions simOptions;
    std::string choose;
    int randomSteps = 0;
    auto* simCommand = cli.add_subcommand("sim", "Play the story headless and print one JSON line per step");
    simCommand->add_option("pack", pack, "Game pack folder")->required()->check(PackFolderCheck());
    auto* chooseOption = simCommand->add_option("--choose", choose, "Scripted choices, 1-based: cards at events, destinations on the map");
    auto* randomOption =
        simCommand->add_option("--random", randomSteps, "Play this many steps at random, checking invariants at every step")
            ->check(FrameCountCheck());
    chooseOption->excludes(randomOption);
    simCommand->add_option("--seed", simOptions.seed, "Seed of the game's random draws and of the random choices")->check(SeedCheck());
    simCommand->add_flag("--stop-at-final", simOptions.stopAtFinal, "With --random: end the run at the first final instead of starting anew");

    std::string galleryDir = "out";
    auto* gallery = cli.add_subcommand("gallery", "Render contact sheets of the pack's pictures headless");
    gallery->add_option("pack", pack, "Game pack folder")->required()->check(PackFolderCheck());
    gallery->add_option("--screenshots", galleryDir, "Folder for the sheets")->capture_default_str();

    int savesExit = 0;
    auto* saves = AddSavesCommand(cli, savesExit);

    // The macro returns from Main on a parse error, and also for --help and --version, so nothing
    // below runs then.
    CLI11_PARSE(cli, argc, argv);
    // No command function is called here for saves: its status is read from savesExit, which
    // AddSavesCommand was handed.
    if (saves->parsed()) return savesExit;
    if (check->parsed()) return Check(pack, checkOptions, std::cout);
    if (dump->parsed()) return Dump(pack, std::cout);
    if (gallery->parsed()) return Gallery(pack, galleryDir, std::cout);
    if (simCommand->parsed()) {
        try {
            // This runs after CLI11_PARSE and so outside its handler; the catch below gives a bad
            // choice the same ending as other usage errors.
            simOptions.choose = ParseChoices(choose);
        } catch (const CLI::Error& e) {
            return cli.exit(e);
        }
        if (*randomOption) {
            simOptions.randomSteps = randomSteps;
            simOptions.checkInvariants = true;
        }
        return sim::Sim(pack, simOptions, std::cout, std::cerr);
    }
    // A pack named on the command line was checked by its option; the default one is looked for
    // beside the working folder and the program.
    if (cli.get_option("pack")->count() == 0) {
        std::error_code ec;
        // Where this link cannot be read, `ec` is set and an empty path goes on, which leaves only
        // the working folder to look in.
        auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        std::string error;
        playOptions.pack = FindDefaultPack(DefaultPackFolders(ec ? std::filesystem::path() : executable), error);
        if (playOptions.pack.empty()) {
            std::cerr << "quillmark: " << error << "\n";
            return 2;
        }
    }
    if (std::string problem = PackProblem(playOptions.pack); !problem.empty()) {
        std::cerr << "quillmark: " << problem << "\n";
        return 2;
    }
    return Play(playOptions);
}

}  // namespace qm::app
