// Headless stand-ins for the platform interfaces, for tests and tools that run with no display:
// a fixed-advance text measure, a renderer that records what it was asked to draw, an image
// loader that serves pictures registered in memory, and an audio device whose voices play for
// their clip's length of scene time.
//
// Each is a plain object owned by whoever creates it; none touches the file system or the clock.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Render.h"

namespace qm {

// Every code point advances 0.5 x size; the line height is 1.2 x size, the ascent 0.8 x size.
class FixedTextMeasure : public TextMeasure {
public:
    float advance = 0.5f;
    float Width(std::string_view font, float size, std::string_view utf8) override;
    FontMetrics Metrics(std::string_view font, float size) override { return {0.8f * size, 1.2f * size}; }
};

class RecordingRenderer : public Renderer {
public:
    struct Call {
        enum Kind { Sprite, Fill, Text, Outline, Target } kind;
        std::string name;  // sprite name or text
        RectF canvasBounds;  // bounding box of the drawn rect on the canvas
        Color color;
        RectF source;  // the part of the picture drawn (sprites)
    };
    std::vector<Call> calls;
    int frames = 0;
    bool record = true;  // off: count only (benchmarks)
    long long drawCount = 0;

    // Offscreen pictures, when `targets` is on: the calls drawn into one are recorded in
    // `composed` (its last drawing), and drawing it is one call of kind Target over the canvas.
    bool targets = false;
    std::map<std::uint64_t, std::vector<Call>> composed;
    int compositions = 0;  // how many times a target was drawn into

    void BeginFrame(Color) override {
        calls.clear();
        clips.clear();
    }
    void DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source = WholePicture) override;
    void DrawText(const TextRun& run, const Mat2D& m) override;
    void DrawOutline(const RectF& rect, const Mat2D& m, Color color, float width) override;
    void EndFrame() override { ++frames; }
    bool BeginTarget(std::uint64_t key, Color clear) override;
    void EndTarget() override { _into = 0; }
    // Drawing into a target already drawn adds to its calls; `clips` holds each SetClip's rect
    // since the last BeginFrame.
    bool RedrawsInPlaces() const override { return targets; }
    bool ResumeTarget(std::uint64_t key) override;
    void SetClip(const RectF& rect) override { clips.push_back(rect); }
    std::vector<RectF> clips;
    int resumed = 0;  // how many times a target was drawn into again
    bool HasTarget(std::uint64_t key) const override { return targets && composed.count(key) > 0; }
    void DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) override;
    // What a device reset does: every target's pixels are gone.
    void LoseTargets() { composed.clear(); }
    const Call* Find(std::string_view name) const;

private:
    std::vector<Call>& Out() { return _into ? composed[_into] : calls; }
    std::uint64_t _into = 0;
};

class MemoryImageLoader : public ImageLoader {
public:
    std::map<std::string, SpritePtr> files;  // by path as given
    std::vector<std::string> requests;
    SpritePtr Load(const std::filesystem::path& file) override;
    // A 1x1 sprite named `name` for any non-empty bytes (nothing is decoded); recorded in `requests`
    // as "memory:" + name.
    SpritePtr LoadFromMemory(std::string_view bytes, const std::string& name) override;
    // A sprite of the given size, fully opaque or with an alpha mask.
    static SpritePtr Make(std::string name, int w, int h, std::vector<std::uint8_t> alpha = {});
};

// Voices "play" for the clip's length, advanced by Advance(dt); a looping voice never ends.
class FakeAudioDevice : public AudioDevice {
public:
    struct VoiceState {
        AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        bool playing = false;
        float position = 0;
        int plays = 0;
    };
    std::map<Voice, VoiceState> voices;
    std::map<std::string, float> clipLengths;  // by file name; default 1 s

    AudioClipPtr LoadClip(const std::filesystem::path& file) override;
    Voice CreateVoice() override;
    void DestroyVoice(Voice v) override { voices.erase(v); }
    void Play(Voice v, const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    void SetLoop(Voice v, bool loop) override;
    bool IsPlaying(Voice v) const override;
    void Advance(float dt);
    static AudioClipPtr MakeClip(std::string name, float length);

private:
    Voice _next = 1;
};

}  // namespace qm
