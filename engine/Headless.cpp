/*
 * Draw calls turn into records with canvas-space bounds, added to the frame's list or, between
 * BeginTarget or ResumeTarget and EndTarget, to that target's own list. The image loader answers
 * from its map and logs what was asked for. Audio time passes in Advance alone, so a started voice
 * keeps playing until the test moves time on.
 */
#include "engine/Headless.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/OpaqueArea.h"

namespace qm {

// At size 20 and the default advance, three code points measure 0.5 * 20 * 3 = 30, whatever their
// byte count.
float FixedTextMeasure::Width(std::string_view, float size, std::string_view utf8) {
    return advance * size * static_cast<float>(text::Utf8Length(utf8));
}

namespace {
// All four corners are transformed because a rotation can make any of them the extreme one: a 2x1
// rect turned a quarter gives a 1x2 box.
RectF Bounds(const RectF& r, const Mat2D& m) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void RecordingRenderer::DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source) {
    ++drawCount;
    if (!record) return;
    Out().push_back({sprite ? Call::Sprite : Call::Fill, sprite ? sprite->name : std::string{}, Bounds(rect, m), tint, source});
}

void RecordingRenderer::DrawText(const TextRun& run, const Mat2D& m) {
    ++drawCount;
    if (!record) return;
    // The run is not measured, so its box has no width and spans one size up from the origin:
    // origin y 50 at size 20 covers 30 to 50.
    Out().push_back({Call::Text, std::string(run.text), Bounds({run.origin.x, run.origin.y - run.size, 0, run.size}, m), run.color, {}});
}

void RecordingRenderer::DrawOutline(const RectF& rect, const Mat2D& m, Color color, float) {
    ++drawCount;
    if (!record) return;
    Out().push_back({Call::Outline, {}, Bounds(rect, m), color, {}});
}

bool RecordingRenderer::BeginTarget(std::uint64_t key, Color) {
    // Zero in _into means no open target, so keys must be nonzero, and a second target is refused
    // until EndTarget.
    if (!targets || _into) return false;
    _into = key;
    composed[key].clear();
    ++compositions;
    return true;
}

bool RecordingRenderer::ResumeTarget(std::uint64_t key) {
    if (!targets || _into || !composed.count(key)) return false;
    _into = key;
    ++resumed;
    return true;
}

void RecordingRenderer::DrawTarget(std::uint64_t key, Color tint, std::uint64_t) {
    ++drawCount;
    if (!record) return;
    Out().push_back({Call::Target, "target", {}, tint, {}});
}

// Searches the frame's own list, not the composed ones. The pointer holds until that list next
// changes.
const RecordingRenderer::Call* RecordingRenderer::Find(std::string_view name) const {
    for (auto& c : calls)
        if (c.name == name) return &c;
    return nullptr;
}

SpritePtr MemoryImageLoader::Load(const std::filesystem::path& file) {
    requests.push_back(file.string());
    auto it = files.find(file.string());
    return it == files.end() ? nullptr : it->second;
}

SpritePtr MemoryImageLoader::LoadFromMemory(std::string_view bytes, const std::string& name) {
    requests.push_back("memory:" + name);
    return bytes.empty() ? nullptr : Make(name, 1, 1);
}

SpritePtr MemoryImageLoader::Make(std::string name, int w, int h, std::vector<std::uint8_t> alpha) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = w;
    s->height = h;
    s->alpha = std::move(alpha);
    // Reads the mask from the sprite, since the parameter has been moved from.
    if (!s->alpha.empty()) s->parts = PictureParts(s->alpha, w, h);
    return s;
}

AudioClipPtr FakeAudioDevice::MakeClip(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

AudioClipPtr FakeAudioDevice::LoadClip(const std::filesystem::path& file) {
    auto name = file.filename().string();
    auto it = clipLengths.find(name);
    return MakeClip(name, it == clipLengths.end() ? 1.f : it->second);
}

AudioDevice::Voice FakeAudioDevice::CreateVoice() {
    Voice v = _next++;
    voices[v] = {};
    return v;
}

void FakeAudioDevice::Play(Voice v, const AudioClipPtr& clip, float volume, bool loop) {
    // An unknown voice gets a state here, whereas Stop, SetVolume and SetLoop ignore it.
    auto& s = voices[v];
    s.clip = clip;
    s.volume = volume;
    s.loop = loop;
    s.playing = clip != nullptr;
    s.position = 0;
    ++s.plays;
}

void FakeAudioDevice::Stop(Voice v) {
    if (auto it = voices.find(v); it != voices.end()) it->second.playing = false;
}
void FakeAudioDevice::SetVolume(Voice v, float volume) {
    if (auto it = voices.find(v); it != voices.end()) it->second.volume = volume;
}
void FakeAudioDevice::SetLoop(Voice v, bool loop) {
    if (auto it = voices.find(v); it != voices.end()) it->second.loop = loop;
}
bool FakeAudioDevice::IsPlaying(Voice v) const {
    auto it = voices.find(v);
    return it != voices.end() && it->second.playing;
}

void FakeAudioDevice::Advance(float dt) {
    for (auto& [v, s] : voices) {
        if (!s.playing || !s.clip) continue;
        s.position += dt;
        if (s.position >= s.clip->length) {
            // A zero-length loop must stop here, or the subtraction would never end. With length
            // 1, position 3.2 wraps to 0.2.
            if (s.loop && s.clip->length > 0) {
                while (s.position >= s.clip->length) s.position -= s.clip->length;
            } else {
                s.playing = false;
            }
        }
    }
}

}  // namespace qm
