// Credits: what the credits show, and the one builder of their content for both places that show
// it (the credits panel from the main menu, and the credits page that ends a final).
//
// The content comes from two lists. The pack names its own people and fonts in the "Credits"
// section of game.json: text keys of the lines about who made the game, and each font with its
// file and licence. The program names the third-party components it is built with and links
// (ThirdPartyComponents), each with the shared libraries it brings, so that a test can compare
// the list with what the built program really loads and the credits cannot fall behind.
//
// Headings and lines are text keys of the pack and follow the player's language and font;
// component, font and licence names are proper names and are shown as they are written, except
// "public domain", which is a text of the pack (CREDITS_PUBLIC_DOMAIN).
//
// Lifetimes: the lists are values; the built content is a node tree owned by the scene.
#pragma once

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Node.h"

namespace qm {

struct Game;
struct GamePack;

struct CreditsComponent {
    std::string name;
    std::string licence;  // an SPDX-style identifier, or "public domain"
    // The shared libraries it brings, as the start of their file names ("libSDL2-2.0" for
    // libSDL2-2.0.so.0); empty for what is compiled into the program.
    std::vector<std::string> libraries;
};

struct CreditsFont {
    std::string name;
    std::string file;  // as the pack names it, "fonts/DejaVuSans.ttf"
    std::string licence;
};

struct PackCredits {
    std::vector<std::string> lines;  // text keys, shown in order under the game's name
    std::vector<CreditsFont> fonts;
};

// Every third-party component the program ships or links, in the order the credits list them.
const std::vector<CreditsComponent>& ThirdPartyComponents();
// The component that brings the shared library `soname` ("libpng16.so.16"), or nullptr.
const CreditsComponent* ComponentOfLibrary(const std::string& soname);

// The pack's "Credits" section. A malformed entry is logged as an error naming the key and
// left out.
PackCredits ReadPackCredits(const GamePack& pack, Log& log);

// One line of the components' list: "SDL2 — zlib".
std::string CreditsLine(Game& game, const std::string& name, const std::string& licence);

// Builds the credits under `parent` (stretched over it) and returns their root node.
Node* BuildCreditsContent(Game& game, Node* parent, const PackCredits& credits);

}  // namespace qm
