#include "app/Commands.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/SavesCommand.h"

namespace qm::app {

int Main(int argc, char** argv) {
    CLI::App cli{"Quillmark: narrative card game engine"};
    cli.require_subcommand(0, 1);
    std::string pack = "games/demo";

    auto* check = cli.add_subcommand("check", "Lint a game pack: load errors, broken references, missing texts");
    check->add_option("pack", pack, "Game pack folder")->required();
    auto* dump = cli.add_subcommand("dump", "Print the loaded tables as JSON");
    dump->add_option("pack", pack, "Game pack folder")->required();

    int savesExit = 0;
    auto* saves = AddSavesCommand(cli, savesExit);

    CLI11_PARSE(cli, argc, argv);
    if (saves->parsed()) return savesExit;
    if (check->parsed()) return Check(pack, std::cout);
    if (dump->parsed()) return Dump(pack, std::cout);
    std::cout << cli.help();
    return 0;
}

}  // namespace qm::app
