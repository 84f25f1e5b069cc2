/*
 * Records draw calls as values in `_calls`, in drawing order, and works on that list: it is
 * compared, cut, darkened, faded and played back. Which call hides which is settled by three
 * helpers: Extent gives the box a call may touch, OpaqueCover the box it replaces for sure, and
 * Inside compares them. The first two answer false when they cannot tell, and the calls concerned
 * are then kept. A later entry lies over an earlier one, so the order of `_calls` carries meaning
 * and Replay preserves it.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/OpaqueArea.h"

namespace qm {

namespace {

// Scaling, mirroring and shifting pass. A quarter turn has upright edges too, but its factors sit
// in b and c, so it fails and the cover tests leave such a call alone.
bool AxisAligned(const Mat2D& m) { return m.b == 0 && m.c == 0; }

// Right only where AxisAligned holds, as b and c are ignored. A negative scale swaps the edges,
// hence min and fabs: with a = -1 and tx = 100, x from 10 to 30 maps to 90 and 70, giving a box at
// 70 that is 20 wide.
RectF OnCanvas(const RectF& r, const Mat2D& m) {
    const float x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.w) + m.tx;
    const float y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.h) + m.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// The canvas pixels an opaque sprite or fill replaces for sure: its axis-aligned drawing (or that
// of its largest opaque part), less a pixel on each side whose edge lies at a fraction of a pixel, since
// that may round either way.
bool OpaqueCover(const DrawList::Call& c, RectF& cover) {
    if (c.kind == DrawList::Call::Target && c.color.a >= 1) {
        // The canvas size is not known here, so the box is simply far larger than a real canvas.
        cover = {-1e9f, -1e9f, 2e9f, 2e9f};  // a composed picture is the whole canvas
        return true;
    }
    if (c.kind != DrawList::Call::Sprite || !AxisAligned(c.m)) return false;
    RectF drawn, part;
    // `cover` can hold one rectangle only, so a picture that blends as a whole is reduced to one
    // opaque part and its other parts hide nothing.
    if (DrawBlends(c.sprite, c.color)) {
        // The largest of its opaque parts.
        static thread_local std::vector<SpritePiece> pieces;
        if (!SplitIntoParts(c.sprite, c.rect, c.source, c.color, pieces)) return false;
        const SpritePiece* largest = nullptr;
        for (const SpritePiece& p : pieces)
            if (!p.blends && (!largest || p.rect.w * p.rect.h > largest->rect.w * largest->rect.h)) largest = &p;
        if (!largest || !VisiblePart(c.sprite, largest->rect, largest->source, drawn, part)) return false;
    } else if (!VisiblePart(c.sprite, c.rect, c.source, drawn, part)) {
        return false;
    }
    const RectF r = OnCanvas(drawn, c.m);
    auto whole = [](float v) { return v == std::floor(v); };
    // From x = 10.5 with a width of 20, the edges 10.5 and 30.5 become 11.5 and 29.5, so 18 pixels
    // are claimed. Whole edges stay as they are.
    const float x0 = whole(r.x) ? r.x : r.x + 1, y0 = whole(r.y) ? r.y : r.y + 1;
    const float x1 = whole(r.x + r.w) ? r.x + r.w : r.x + r.w - 1, y1 = whole(r.y + r.h) ? r.y + r.h : r.y + r.h - 1;
    cover = {x0, y0, x1 - x0, y1 - y0};
    return cover.w > 0 && cover.h > 0;
}

// The canvas box a call draws in; false for texts and videos, whose extent the list does not know.
bool Extent(const DrawList::Call& c, RectF& box) {
    if (!AxisAligned(c.m)) return false;
    if (c.kind == DrawList::Call::Sprite) {
        RectF drawn, part;
        // Nothing visible still counts as a known extent, an empty one, so Replay is free to drop
        // the call.
        if (!VisiblePart(c.sprite, c.rect, c.source, drawn, part)) drawn = {};
        box = OnCanvas(drawn, c.m);
        return true;
    }
    if (c.kind == DrawList::Call::Outline) {
        const float w = c.size;
        // The stroke lies outside the rectangle: one 100 wide with a stroke of 2 takes up 104.
        box = OnCanvas({c.rect.x - w, c.rect.y - w, c.rect.w + 2 * w, c.rect.h + 2 * w}, c.m);
        return true;
    }
    return false;
}

// Shared edges count as inside, so a cover of exactly the same size hides a quad.
bool Inside(const RectF& inner, const RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void DrawList::DrawSprite(const qm::Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source) {
    Call c;
    c.kind = Call::Sprite;
    c.sprite = sprite;
    c.texture = sprite ? sprite->texture : 0;
    c.rect = rect;
    c.m = m;
    c.color = tint;
    c.source = source;
    _calls.push_back(std::move(c));
}

void DrawList::DrawText(const TextRun& run, const Mat2D& m) {
    Call c;
    c.kind = Call::Text;
    c.m = m;
    // The run's colour goes where the other kinds keep their tint, so Fade and FoldDimmer reach
    // texts without a case of their own.
    c.color = run.color;
    c.font = run.font;
    c.text = run.text;
    c.size = run.size;
    c.origin = run.origin;
    _calls.push_back(std::move(c));
}

void DrawList::DrawOutline(const RectF& rect, const Mat2D& m, Color color, float width) {
    Call c;
    c.kind = Call::Outline;
    c.rect = rect;
    c.m = m;
    c.color = color;
    c.size = width;
    _calls.push_back(std::move(c));
}

void DrawList::DrawStreaming(const StreamingPicture& picture, const RectF& rect, const Mat2D& m, Color tint) {
    Call c;
    c.kind = Call::Streaming;
    // Only the address is kept and Replay reads through it, so the picture has to outlive the last
    // playback. The serial copied next to it makes a new frame compare unequal.
    c.stream = &picture;
    c.serial = picture.serial;
    c.rect = rect;
    c.m = m;
    c.color = tint;
    _calls.push_back(std::move(c));
}

void DrawList::DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) {
    Call c;
    c.kind = Call::Target;
    c.target = key;
    c.serial = version;
    c.color = tint;
    _calls.push_back(std::move(c));
}

// Works because blending is linear: darkening a finished pixel by `keep` equals darkening both the
// colour drawn and the colour under it. Opacities therefore stay untouched, and only r, g and b
// are scaled.
float DrawList::FoldDimmer(std::size_t from, Vec2 size, Color clear) {
    // The dimmer has to be the last call and the only one from `from` on; with something drawn
    // over it, that would be darkened as well.
    if (from + 1 != _calls.size()) return 1;
    const Call& dim = _calls.back();
    RectF box;
    const RectF canvas{0, 0, size.x, size.y};
    if (dim.kind != Call::Sprite || dim.sprite || dim.color.r != 0 || dim.color.g != 0 || dim.color.b != 0 || dim.color.a >= 1 ||
        !Extent(dim, box) || !Inside(canvas, box))
        return 1;
    // Read before pop_back, after which `dim` refers to a removed element.
    const float keep = 1 - dim.color.a;
    _calls.pop_back();
    Call cleared;
    cleared.rect = canvas;
    cleared.color = Color{clear.r, clear.g, clear.b, 1};
    // Inserted before the loop so that the clear colour is darkened along with the calls. With a
    // dimmer of opacity 0.6, `keep` is 0.4 and a channel of 0.5 becomes 0.2. Indices into the list
    // from before no longer fit: the calls have moved up by one.
    _calls.insert(_calls.begin(), std::move(cleared));
    for (Call& c : _calls) c.color = Color{c.color.r * keep, c.color.g * keep, c.color.b * keep, c.color.a};
    return keep;
}

// Calls fade one by one, so where two overlap the lower one shows through the upper; fading a
// composed picture of them looks different.
void DrawList::Fade(float opacity) {
    for (Call& c : _calls) c.color.a *= opacity;
}

// One call has to cover the canvas alone: two opaque halves side by side do not count. A `count`
// beyond the end means the whole list.
bool DrawList::CoversOpaque(Vec2 size, std::size_t count) const {
    const RectF canvas{0, 0, size.x, size.y};
    RectF cover;
    auto end = _calls.begin() + static_cast<std::ptrdiff_t>(std::min(count, _calls.size()));
    return std::any_of(_calls.begin(), end, [&](const Call& c) { return OpaqueCover(c, cover) && Inside(canvas, cover); });
}

bool DrawList::Blends(std::size_t count) const {
    auto end = _calls.begin() + static_cast<std::ptrdiff_t>(std::min(count, _calls.size()));
    return std::any_of(_calls.begin(), end, [](const Call& c) {
        // Texts and videos count as blending even at full opacity; a call at opacity 0 draws
        // nothing and is passed over.
        return c.color.a > 0 && (c.kind == Call::Text || c.kind == Call::Streaming || c.color.a < 1 ||
                                 (c.kind == Call::Sprite && DrawBlends(c.sprite, c.color)));
    });
}

std::size_t DrawList::CommonPrefix(const DrawList& other) const {
    std::size_t n = 0;
    while (n < _calls.size() && n < other._calls.size() && _calls[n] == other._calls[n]) ++n;
    return n;
}

DrawList DrawList::Prefix(std::size_t count) const {
    DrawList out;
    // The copied calls still point to the same sprites and videos as this list.
    out._calls.assign(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(std::min(count, _calls.size())));
    return out;
}

// Sends only the draw calls: beginning and ending the frame on `to` is left to the caller. A
// `begin` at or past the end plays nothing.
void DrawList::Replay(Renderer& to, std::size_t begin) const {
    // Walked from the top down: each call is checked against the opaque quads drawn after it.
    std::vector<RectF> covers;
    // Sized for the whole list so that both passes use the same indices. Two passes are needed
    // because hiding is found from the top down, while drawing has to go from the bottom up.
    std::vector<bool> hidden(_calls.size());
    for (std::size_t i = _calls.size(); i-- > begin;) {
        const Call& c = _calls[i];
        RectF box;
        // `box` is meaningful only after Extent returns true, so that test comes first. One cover
        // must hold the whole box; two that hide it jointly are not noticed. A hidden call adds no
        // cover: it is either transparent or already within one.
        if (c.color.a <= 0 ||
            (Extent(c, box) && std::any_of(covers.begin(), covers.end(), [&](const RectF& r) { return Inside(box, r); }))) {
            hidden[i] = true;
            continue;
        }
        if (RectF cover; OpaqueCover(c, cover)) covers.push_back(cover);
    }
    for (std::size_t i = begin; i < _calls.size(); ++i) {
        if (hidden[i]) continue;
        const Call& c = _calls[i];
        switch (c.kind) {
            case Call::Sprite:
                to.DrawSprite(c.sprite, c.rect, c.m, c.color, c.source);
                break;
            case Call::Text:
                to.DrawText(TextRun{c.font, c.size, c.text, c.origin, c.color}, c.m);
                break;
            case Call::Outline:
                to.DrawOutline(c.rect, c.m, c.color, c.size);
                break;
            case Call::Streaming:
                to.DrawStreaming(*c.stream, c.rect, c.m, c.color);
                break;
            case Call::Target:
                to.DrawTarget(c.target, c.color, c.serial);
                break;
        }
    }
}

}  // namespace qm
