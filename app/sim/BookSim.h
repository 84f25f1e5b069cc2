// BookSim: the sim's play of the book. Now and then, while the game waits at an event, it opens
// the book through the game screen's book button, as a player does: it switches to a tab, turns a
// page when there is one, selects an entry and, on the titles tab, may wear an earned title; then
// it closes the book with its close button. Looking at the collection must change nothing of the
// game but the title worn: it checks that the live record, the rest of the profile and the event
// shown are as before, and that the game screen waits at the same event again.
//
// The endings tab is only looked at: replaying a final is the final panel's (and its own tests').
// Its own random source decides when and what, so the sim's card choices keep their sequence. It
// borrows the scene and the frame step of the sim that owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Random.h"

namespace qm {
class Node;
}
namespace qm::app {
struct GameScene;
}

namespace qm::app::sim {

class BookSim {
public:
    // `frame` steps the scene by one frame; `settle` runs frames until the game screen waits for
    // input again and says whether it waits at an event.
    BookSim(GameScene& scene, std::uint64_t seed, std::function<void()> frame, std::function<bool()> settle)
        : _scene(&scene), _random(seed * 69069u + 11), _frame(std::move(frame)), _settle(std::move(settle)) {}

    // Once in `every` calls on average: opens, browses and closes the book. Returns what went
    // wrong, or nothing (also when it did not play this time).
    std::optional<std::string> MaybePlay(int every = 25);
    int Played() const { return _played; }

private:
    std::optional<std::string> Play();
    bool PressNode(Node* node);
    GameScene* _scene;
    Random _random;
    std::function<void()> _frame;
    std::function<bool()> _settle;
    int _played = 0;
};

}  // namespace qm::app::sim
