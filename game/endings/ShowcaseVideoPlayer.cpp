/*
 * Counts idle real time down to a video and undoes the whole swap at the first activity. Update
 * calls Activity once a frame and then, depending on _playing, runs the countdown towards Play,
 * advances the picture or calls Stop. Play and Stop work as a pair around shared state: the saved
 * time scale, the list of hidden nodes and _playing tell Stop exactly what to put back, so it can
 * also be called when nothing plays.
 */
#include "game/endings/ShowcaseVideoPlayer.h"

#include <algorithm>

#include "engine/Scene.h"
#include "game/Game.h"

namespace qm {

namespace {
// Deflection per axis that still counts as rest; the test is strict, so exactly 0.2 is no
// activity.
constexpr float kStickRest = 0.2f;
}

void ShowcaseVideoPlayer::Start() {
    // Both positions start at the current pointer, so the first Activity call measures no jump
    // from a default position.
    _mousePos = _oldMousePos = scene().input().devices.mouse.position;
    originalTimeScale = scene().clock().timeScale;
    waitTime = waitDelay;
    Stop();
}

void ShowcaseVideoPlayer::OnEnable() {
    _mousePos = _oldMousePos = scene().input().devices.mouse.position;
    waitTime = waitDelay;
}

// Leaving the screen never leaves the game paused under another one.
void ShowcaseVideoPlayer::OnDisable() {
    if (_playing) Stop();
}

bool ShowcaseVideoPlayer::Activity() {
    const InputDevices& d = scene().input().devices;
    _mousePos = d.mouse.position;
    const float dx = _mousePos.x - _oldMousePos.x, dy = _mousePos.y - _oldMousePos.y;
    // Stored before any return, so each call measures from the call before it. A second call in
    // the same frame would find no movement.
    _oldMousePos = _mousePos;
    if (dx * dx + dy * dy >= MoveThreshold * MoveThreshold) return true;
    if (std::any_of(d.keyboard.down.begin(), d.keyboard.down.end(), [](bool b) { return b; })) return true;
    if (std::any_of(d.mouse.buttons.begin(), d.mouse.buttons.end(), [](bool b) { return b; }) || d.mouse.scroll.x != 0 ||
        d.mouse.scroll.y != 0)
        return true;
    if (!d.touchscreen.touches.empty() || d.pen.tip) return true;
    for (const Gamepad& pad : d.gamepads) {
        if (pad.AnyButtonPressed()) return true;
        // The larger axis decides, not the length: a stick at (0.15, 0.15) is about 0.21 from the
        // centre and still rests.
        for (Vec2 s : {pad.leftStick, pad.rightStick})
            if (std::max(std::abs(s.x), std::abs(s.y)) > kStickRest) return true;
    }
    return d.joystick.trigger;
}

void ShowcaseVideoPlayer::Update() {
    const bool active = Activity();
    if (!_playing) {
        // With the switch off or no decoder the countdown stands still, while Activity above has
        // still recorded the pointer.
        if (!_game->gm.ShowcaseVideo || !videoPlayer) return;
        if (active) waitTime = waitDelay;
        // With a delay of 60 and frames of 0.5 s, the 120th frame reaches exactly 0 and the 121st
        // starts the video.
        waitTime -= scene().clock().UnscaledDeltaTime();
        if (waitTime < 0) Play();
        return;
    }
    if (active) {
        waitTime = waitDelay;
        Stop();
        return;
    }
    _videoTime += scene().clock().UnscaledDeltaTime();
    if (surface) videoPlayer->FrameAt(_videoTime, surface->picture);
}

void ShowcaseVideoPlayer::Play() {
    // Play relies on _playing being false, as Update ensures: a second run would save the paused
    // scale 0 as the original and empty the list of hidden nodes.
    if (!videoPlayer) return;
    if (!videoFile.empty()) {
        std::filesystem::path file = videoFile;
        const std::string& lang = _game->storage.NodesData.Language;
        // For "media/shop.mp4" and language "fr" this gives "media/shop_fr.mp4". The check below
        // takes an error code, so a path that cannot be read counts as absent instead of throwing.
        std::filesystem::path own = videoFile.parent_path() / (videoFile.stem().string() + "_" + lang + videoFile.extension().string());
        std::error_code ec;
        if (!lang.empty() && std::filesystem::is_regular_file(own, ec)) file = own;
        if (file != _opened) {
            auto open = [&](const std::filesystem::path& f) {
                std::string error;
                if (videoPlayer->Open(f, error)) return true;
                _game->log.Error("ShowcaseVideoPlayer: " + f.filename().string() + ": " + error + "; the main menu shows no video");
                return false;
            };
            bool opened = open(file);
            if (!opened && file != videoFile) opened = open(file = videoFile);
            if (!opened) {
                // Nothing this machine can show: the menu goes on as without a video, and the
                // error is told once rather than at every idle moment.
                videoPlayer = nullptr;
                _opened.clear();
                return;
            }
            _opened = file;
        }
    }
    // Read at each play, before the pause, because the scale may have changed since Start.
    originalTimeScale = scene().clock().timeScale;
    scene().clock().timeScale = 0;
    _hidden.clear();
    for (Node* n : gameplaySystems)
        if (n && n->activeSelf()) {
            n->SetActive(false);
            _hidden.push_back(n);
        }
    if (videoVisualization) videoVisualization->SetActive(true);
    _videoTime = 0;
    _playing = true;
    videoPlayer->Play();
    if (surface) videoPlayer->FrameAt(0, surface->picture);
}

void ShowcaseVideoPlayer::Stop() {
    // Outside a play the saved scale may be out of date, so the clock is left alone.
    if (_playing) scene().clock().timeScale = originalTimeScale;
    _playing = false;
    if (videoVisualization) videoVisualization->SetActive(false);
    // Only what the video hid comes back: a screen's own hidden parts (a load button with no
    // save, a notice) stay hidden.
    for (Node* n : _hidden) n->SetActive(true);
    _hidden.clear();
    if (videoPlayer) videoPlayer->Stop();
}

ShowcaseVideoPlayer* BuildShowcaseVideo(Game& game, Node& screen, VideoDecoder* decoder, float waitDelay, std::filesystem::path file) {
    std::vector<Node*> gameplay;
    // Collected before the video's node is added, so that node never lands in its own list of
    // things to hide.
    for (const auto& child : screen.children()) gameplay.push_back(child.get());
    Node* n = screen.AddChild("ShowcaseVideo");
    n->Stretch();
    auto* surface = n->AddComponent<VideoSurface>();
    n->SetActive(false);
    auto* player = screen.AddComponent<ShowcaseVideoPlayer>(game);
    player->gameplaySystems = std::move(gameplay);
    player->videoVisualization = n;
    player->surface = surface;
    player->videoPlayer = decoder;
    player->waitDelay = waitDelay;
    player->videoFile = std::move(file);
    return player;
}

}  // namespace qm
