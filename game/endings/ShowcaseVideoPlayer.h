// ShowcaseVideoPlayer: the attract video of an unattended machine (a shop's or a fair's). After
// `waitDelay` seconds with no one at the controls it plays the pack's video over the screen it
// sits on (the main menu): the game is paused (time scale 0), the gameplay objects are hidden and
// the video surface shown. The first activity stops it and brings everything back as it was.
//
// Activity, checked every frame: a key held, the pointer moved since the previous frame (by at
// least 0.00001 of a pixel), a mouse button, a touch, a pad button or a stick off its rest. So the
// video never starts while the pointer moves or a key is held, and the countdown starts over after
// each activity. The countdown runs on real time, as the game time stops while the video plays.
//
// It plays only while the game's switch (GameManager::ShowcaseVideo: the player's setting, off by
// default, on for a kiosk run) is on. The component borrows the decoder, the surface and the nodes it hides.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Video.h"

namespace qm {

struct Game;

class ShowcaseVideoPlayer : public Component {
public:
    explicit ShowcaseVideoPlayer(Game& game) : _game(&game) {}

    static constexpr float MoveThreshold = 0.00001f;

    std::vector<Node*> gameplaySystems;  // hidden while the video plays
    Node* videoVisualization = nullptr;  // the video's surface, shown while it plays
    VideoSurface* surface = nullptr;     // on videoVisualization: where the frames go
    VideoDecoder* videoPlayer = nullptr;
    // The video in the profile's language: "<stem>_<language><ext>" beside `videoFile` when the
    // pack has it, else `videoFile`. Opened when a play starts in another language than the last,
    // so the first opening (and the decoder's libraries) waits for the first play, never holding
    // up the start. One that cannot be opened leaves the menu without its video from then on.
    std::filesystem::path videoFile;
    float waitDelay = 60;

    double originalTimeScale = 1;
    double waitTime = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Playing() const { return _playing; }
    void Play();
    void Stop();

private:
    friend ShowcaseVideoPlayer* BuildShowcaseVideo(Game&, Node&, VideoDecoder*, float, std::filesystem::path);
    // A key held, a button or touch down, a stick pushed, or the pointer moved since last frame.
    bool Activity();

    Game* _game;
    Vec2 _oldMousePos, _mousePos;
    bool _playing = false;
    std::filesystem::path _opened;
    std::vector<Node*> _hidden;  // the gameplay objects the video hid
    double _videoTime = 0;
};

// Puts the player on `screen` (the main menu's panel) with its surface as the screen's last child,
// over everything; every other child of the screen is a gameplay object it hides.
// `decoder` has `file` open already.
ShowcaseVideoPlayer* BuildShowcaseVideo(Game& game, Node& screen, VideoDecoder* decoder, float waitDelay, std::filesystem::path file = {});

}  // namespace qm
