// AchievementNotice: the short notice of an achievement unlocked for the first time, in the
// top-right corner over every screen: the achievement's picture, "Achievement unlocked" and its
// name, in the profile's language and font. It fades in, stays 3 seconds and fades out; several
// unlocks at once are shown one after another. It takes no pointer, so nothing under it is
// blocked.
//
// It is driven by the frame time, not by routines, so a notice shown while the game is paused
// (the attract video) simply waits. The nodes belong to the scene; it borrows its Game.
#pragma once

#include <deque>
#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/endings/Achievements.h"

namespace qm {
struct Game;
class Localize;

class AchievementNotice : public Component {
public:
    static constexpr float FadeIn = 0.3f;
    static constexpr float Hold = 3.0f;
    static constexpr float FadeOut = 0.5f;
    static constexpr float Length = FadeIn + Hold + FadeOut;

    explicit AchievementNotice(Game& game) : _game(&game) {}

    Node* Box = nullptr;
    CanvasGroup* Group = nullptr;
    Image* Picture = nullptr;
    Localize* Name = nullptr;

    void Show(const Achievement& achievement);
    bool Showing() const { return _showing; }
    const std::string& ShownId() const { return _shownId; }

    void Update() override;

private:
    void Begin(const Achievement& achievement);

    Game* _game;
    std::deque<Achievement> _queue;
    bool _showing = false;
    float _time = 0;
    std::string _shownId;
};

// Builds the notice as the last child of `parent` (over everything before it).
AchievementNotice* BuildAchievementNotice(Game& game, Node& parent);

}  // namespace qm
