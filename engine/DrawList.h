// A part of a frame kept as a list of draw calls: recorded by drawing into it, compared with the
// same part of an earlier frame (whether anything in it changed), and played back into a renderer.
// Playing back leaves out what nothing of would show: a quad wholly under an opaque quad drawn
// after it, and quads drawn fully transparent.
//
// Texts are copied, so a list can be compared after the components it came from changed. Sprites
// are held by pointer: they are immutable and their nodes keep them alive while they are shown.
#pragma once

#include <string>
#include <vector>

#include "engine/Render.h"

namespace qm {

class DrawList : public Renderer {
public:
    struct Call {
        enum Kind { Sprite, Text, Outline, Streaming, Target } kind = Sprite;
        const qm::Sprite* sprite = nullptr;  // nullptr: a fill
        std::uintptr_t texture = 0;          // the sprite's, so a picture reloaded at one address differs
        RectF rect;
        Mat2D m;
        Color color;
        RectF source = WholePicture;
        std::string font, text;  // texts
        float size = 0;          // texts: font size; outlines: width
        Vec2 origin;
        const StreamingPicture* stream = nullptr;
        std::uint64_t serial = 0;  // videos: the frame; targets: the version
        std::uint64_t target = 0;
        bool operator==(const Call&) const = default;
    };

    const std::vector<Call>& calls() const { return _calls; }
    bool empty() const { return _calls.empty(); }
    void Clear() { _calls.clear(); }
    bool operator==(const DrawList& other) const { return _calls == other._calls; }

    // Whether one of the first `count` calls is an opaque quad over the whole canvas of `size`:
    // what they draw onto a transparent target then comes out opaque.
    bool CoversOpaque(Vec2 size, std::size_t count = static_cast<std::size_t>(-1)) const;
    // Whether one of the first `count` calls blends: only then is a picture of them cheaper to draw.
    bool Blends(std::size_t count) const;
    // How many calls from the start the two lists share.
    std::size_t CommonPrefix(const DrawList& other) const;
    // The first `count` calls.
    DrawList Prefix(std::size_t count) const;
    // Plays the calls from `begin` on into `to`, without the quads nothing of would show.
    void Replay(Renderer& to, std::size_t begin = 0) const;
    // A full-screen black dimmer of opacity d drawn over everything else is the same picture as
    // everything drawn with its colours darkened by 1 - d, over the frame's `clear` colour
    // darkened alike (an opaque fill put first), without the dimmer's blend over the whole
    // screen. When the calls from `from` on are such a dimmer over a canvas of `size`, they are
    // taken off and the calls before them darkened; returns what colours are multiplied by (1:
    // nothing was folded).
    float FoldDimmer(std::size_t from, Vec2 size, Color clear);
    // Multiplies every call's opacity by `opacity`.
    void Fade(float opacity);

    void BeginFrame(Color) override { _calls.clear(); }
    void DrawSprite(const qm::Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source = WholePicture) override;
    void DrawText(const TextRun& run, const Mat2D& m) override;
    void DrawOutline(const RectF& rect, const Mat2D& m, Color color, float width) override;
    void DrawStreaming(const StreamingPicture& picture, const RectF& rect, const Mat2D& m, Color tint) override;
    void DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) override;
    void EndFrame() override {}

private:
    std::vector<Call> _calls;
};

}  // namespace qm
