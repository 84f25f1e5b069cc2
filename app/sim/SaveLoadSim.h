// SaveLoadSim: the sim's play of the save and load screens. Now and then, while the game waits at
// an event, it saves into a random slot the player may save into and loads that slot back, as a
// player does: the pause menu, Save, the slot (and the confirmation when the slot is used), then
// the pause menu, Load, the slot and the confirmation; it checks that the loaded game shows the
// event that was saved. Play goes on from the loaded game.
//
// Its own random source decides when and where, so the sim's card choices keep their sequence.
// It borrows the scene and the frame step of the sim that owns it.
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

class SaveLoadSim {
public:
    // `frame` steps the scene by one frame; `settle` runs frames until the game screen waits for
    // input again and says whether it waits at an event.
    SaveLoadSim(GameScene& scene, std::uint64_t seed, std::function<void()> frame, std::function<bool()> settle)
        : _scene(&scene), _random(seed * 40503u + 7), _frame(std::move(frame)), _settle(std::move(settle)) {}

    // Once in `every` calls on average: saves and loads through the panels. Returns what went
    // wrong, or nothing (also when it did not play this time).
    std::optional<std::string> MaybePlay(int every = 20);
    int Played() const { return _played; }

private:
    std::optional<std::string> Play();
    bool PressNode(Node* node);
    void Frames(int n);
    GameScene* _scene;
    Random _random;
    std::function<void()> _frame;
    std::function<bool()> _settle;
    int _played = 0;
};

}  // namespace qm::app::sim
