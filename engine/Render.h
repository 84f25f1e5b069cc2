// The drawing and asset interfaces the engine declares and the platform implements: pictures
// (Sprite, ImageLoader), text measurement (TextMeasure) and drawing (Renderer). The engine never
// includes SDL; the SDL platform implements these, and engine/Headless.h has fakes for tests.
//
// Ownership: sprites are shared, immutable values (SpritePtr); whoever loaded them (the platform's
// image loader) owns the texture behind `texture`, and keeps it alive as long as the sprite lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace qm {

// The whole picture, as the part of it a sprite is drawn from.
inline constexpr RectF WholePicture{0, 0, 1, 1};

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::uintptr_t texture = 0;  // the renderer's handle; 0 in headless fakes
    // The parts of the picture (in its pixels) a drawing of it is split into (engine/OpaqueArea.h):
    // its opaque parts drawn without blending, its clear ones left out. Empty: it is drawn whole.
    struct Part {
        PixelRect area;
        bool blends = true;
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts;
    // The part of the picture (0..1 from its top-left corner) the texture holds: a layer that is
    // transparent around its drawing keeps only the drawing, and nothing is drawn, or blended,
    // where it is not. Empty: the picture is transparent all over.
    RectF visible = WholePicture;
    // One opacity byte per pixel of `alphaBox`, row by row from its top; empty when the picture
    // is opaque.
    std::vector<std::uint8_t> alpha;
    // The pixels `alpha` covers, from the picture's top-left corner; outside them the picture is
    // clear. Loaders give the smallest box around the pixels that are not fully clear, so a
    // layer that is mostly clear keeps a mask of its drawing only. Zero-sized: the whole picture.
    PixelRect alphaBox;
    std::shared_ptr<void> keepAlive;  // the platform's texture owner

    // Opacity at a point given in 0..1 from the top-left corner.
    float AlphaAt(float u, float v) const {
        if (alpha.empty() || width <= 0 || height <= 0) return 1;
        const bool whole = alphaBox.w <= 0 || alphaBox.h <= 0;
        const int bw = whole ? width : alphaBox.w, bh = whole ? height : alphaBox.h;
        const int x = static_cast<int>(Clamp01(u) * (width - 1) + 0.5f) - (whole ? 0 : alphaBox.x);
        const int y = static_cast<int>(Clamp01(v) * (height - 1) + 0.5f) - (whole ? 0 : alphaBox.y);
        const std::size_t at = static_cast<std::size_t>(y) * bw + x;
        if (x < 0 || y < 0 || x >= bw || y >= bh || at >= alpha.size()) return 0;
        return alpha[at] / 255.f;
    }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// What of `rect` showing `source` of the picture has pixels: `drawn` (part of `rect`, same space)
// and `textureSource` (0..1 of the texture, which holds only the sprite's visible part). False
// when nothing of it does. Without a sprite (a fill) the whole rect is drawn.
bool VisiblePart(const Sprite* sprite, const RectF& rect, const RectF& source, RectF& drawn, RectF& textureSource);

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // Loads a picture; nullptr when the file is missing. A file that is there but cannot be shown
    // may load as a stand-in instead (the SDL loader's magenta checker), so the gap is seen.
    virtual SpritePtr Load(const std::filesystem::path& file) = 0;
    // Decodes a picture held in memory (a downloaded bundle's entry); `name` becomes the sprite's
    // name and names it in errors. nullptr when the bytes cannot be shown and no stand-in is made;
    // a loader that only reads files has no way to decode them.
    virtual SpritePtr LoadFromMemory(std::string_view bytes, const std::string& name) { return nullptr; }
};

struct FontMetrics {
    float ascent = 0;      // baseline below the line top
    float lineHeight = 0;  // distance between baselines
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Advance width of a UTF-8 run set in `font` at `size` pixels. An unknown font measures
    // with the default font.
    virtual float Width(std::string_view font, float size, std::string_view utf8) = 0;
    virtual FontMetrics Metrics(std::string_view font, float size) = 0;
};

// One text run to draw: its baseline origin is `origin` in the local space of `transform`.
struct TextRun {
    std::string_view font;
    float size = 0;
    std::string_view text;
    Vec2 origin;
    Color color;
};

// Whether drawing `sprite` (nullptr: a fill) with `tint` must blend with what is under it: an opaque
// picture or fill drawn at full opacity replaces the pixels instead, which costs a renderer a
// fraction of a blend.
inline bool DrawBlends(const Sprite* sprite, Color tint) { return tint.a < 1 || (sprite && !sprite->alpha.empty()); }
// A picture whose pixels change while it is shown (a video's frames): RGBA bytes, row by row from
// the top. The renderer keeps one streaming texture per picture and uploads the pixels only when
// `serial` changed since it last drew them. Its owner keeps it at one address while it is drawn.
struct StreamingPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t serial = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    // Draws `sprite` over `rect` (local space) mapped to the canvas by `transform`; without a
    // sprite, fills the rect with `tint`. `source` is the part of the picture drawn, 0..1 from its
    // top-left corner (a cropped picture draws less than the whole).
    virtual void DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& transform, Color tint,
                            const RectF& source = WholePicture) = 0;
    virtual void DrawText(const TextRun& run, const Mat2D& transform) = 0;
    virtual void DrawOutline(const RectF& rect, const Mat2D& transform, Color color, float width) = 0;
    // Draws a streaming picture over `rect`; a renderer without textures draws nothing.
    virtual void DrawStreaming(const StreamingPicture& picture, const RectF& rect, const Mat2D& transform, Color tint) {}
    virtual void EndFrame() = 0;

    // [SECTION] Offscreen pictures
    //
    // A renderer may keep offscreen pictures of the whole canvas ("targets", at the output's pixel
    // size): drawn into once, then drawn as one quad on the frames after, for the part of a frame
    // that stays still (engine/Composition.h). Each is named by its owner's key. A target not drawn
    // for a frame is let go, so nothing holds its memory once its screen is gone.
    //
    // Starts drawing into the target `key`, cleared to `clear` (transparent black for a layer
    // group); every draw goes there until EndTarget. False when the renderer has no targets (or
    // the device refused one): the caller then draws directly.
    virtual bool BeginTarget(std::uint64_t key, Color clear) { return false; }
    virtual void EndTarget() {}
    // Whether a target can be drawn into again in places (ResumeTarget, SetClip) and come out as
    // if drawn whole: a renderer that clips a stretched picture by moving its source rounds its
    // texels differently inside the clip (SDL's software one), and is not.
    virtual bool RedrawsInPlaces() const { return false; }
    // Starts drawing into the target `key` over the picture it holds, without clearing it (a part
    // of it drawn anew); false when it holds none at the present output size.
    virtual bool ResumeTarget(std::uint64_t key) { return false; }
    // Until ClearClip, draws only inside `rect` of the canvas (whole canvas pixels).
    virtual void SetClip(const RectF& rect) {}
    virtual void ClearClip() {}
    // Whether the target holds what was last drawn into it at the present output size: false
    // before it was drawn, after the output was resized and after the device lost its targets.
    virtual bool HasTarget(std::uint64_t key) const { return false; }
    // Draws the target (an opaque picture) over the whole canvas, tinted by `tint`: copied at full
    // opacity, blended below it. `version` tells what the target holds (its owner counts each
    // drawing into it), so a recorded frame tells a picture composed anew from the old one; the
    // renderer does not need it.
    virtual void DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) {}
};

}  // namespace qm
