#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "base/Interrupt.h"
#include "engine/Headless.h"
#include "engine/OpaqueArea.h"
#include "platform/SdlAudio.h"
#include "platform/SdlImageLoader.h"
#include "platform/SdlMixerLibrary.h"

namespace qm {

namespace {

// [SECTION] Fonts
constexpr const char* kDefaultFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

class FontCache {
public:
    FontCache(std::vector<std::filesystem::path> folders, AssetErrorSink onError)
        : _folders(std::move(folders)), _onError(std::move(onError)) {}
    ~FontCache() {
        // A font that would not open shares the default font's handle: each handle closes once.
        std::set<TTF_Font*> open;
        for (auto& [k, f] : _fonts)
            if (f && open.insert(f).second) TTF_CloseFont(f);
    }

    // The font file for a name: "<folder>/<name>.ttf|.otf", else the default font.
    std::string Resolve(std::string_view name) {
        std::string key(name);
        if (auto it = _files.find(key); it != _files.end()) return it->second;
        std::string found;
        std::error_code ec;
        // A pack names fonts by file ("fonts/x.otf") or by name ("x"), always inside its font
        // folders: a name that climbs out of them (or is absolute) finds nothing there.
        const std::filesystem::path asPath(key);
        const bool staysInside = !asPath.is_absolute() && std::none_of(asPath.begin(), asPath.end(), [](const auto& c) { return c == ".."; });
        if (!name.empty() && staysInside)
            for (auto& d : _folders)
                if (found.empty() && std::filesystem::is_regular_file(d / key, ec)) found = (d / key).string();
        if (!name.empty() && staysInside)
            for (auto& d : _folders)
                for (const char* ext : {".ttf", ".otf", ".TTF"})
                    if (found.empty() && std::filesystem::exists(d / (key + ext), ec)) found = (d / (key + ext)).string();
        if (found.empty())
            for (const char* f : kDefaultFonts)
                if (std::filesystem::exists(f, ec)) {
                    found = f;
                    break;
                }
        _files[key] = found;
        return found;
    }

    TTF_Font* Get(std::string_view name, float size) {
        int px = std::max(1, static_cast<int>(std::lround(size)));
        std::string file = Resolve(name);
        if (file.empty()) return nullptr;
        std::string key = file + "#" + std::to_string(px);
        if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), px);
        if (!f && !name.empty()) {
            // A pack font that will not open is named once, and its texts are set in the default
            // font instead of vanishing.
            if (_failed.insert(file).second)
                _onError(file, std::string("the font cannot be opened: ") + TTF_GetError() + "; the default font is used");
            f = Get("", size);
        }
        _fonts[key] = f;
        return f;
    }

    // Why the font a pack names cannot be used ("" when it opens); `file` is where it was looked for.
    std::string Problem(std::string_view name, std::string& file) {
        file = Resolve(name);
        bool fallback = std::find(std::begin(kDefaultFonts), std::end(kDefaultFonts), file) != std::end(kDefaultFonts);
        if (file.empty() || (fallback && name != file)) return "no such font in the pack";
        TTF_Font* f = TTF_OpenFont(file.c_str(), 16);
        if (!f) return std::string("the font cannot be opened: ") + TTF_GetError();
        TTF_CloseFont(f);
        return {};
    }

private:
    std::vector<std::filesystem::path> _folders;
    AssetErrorSink _onError;
    std::set<std::string> _failed;
    std::unordered_map<std::string, std::string> _files;
    std::unordered_map<std::string, TTF_Font*> _fonts;
};

class SdlTextMeasure : public TextMeasure {
public:
    explicit SdlTextMeasure(FontCache& fonts) : _fonts(&fonts) {}
    float Width(std::string_view font, float size, std::string_view utf8) override {
        TTF_Font* f = _fonts->Get(font, size);
        if (!f || utf8.empty()) return _fallback.Width(font, size, utf8);
        std::string s(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return _fallback.Width(font, size, utf8);
        // Fonts are opened at whole pixel sizes; scale back to the size asked for.
        return static_cast<float>(w) * size / std::max(1.f, std::round(size));
    }
    FontMetrics Metrics(std::string_view font, float size) override {
        TTF_Font* f = _fonts->Get(font, size);
        if (!f) return _fallback.Metrics(font, size);
        float k = size / std::max(1.f, std::round(size));
        return {TTF_FontAscent(f) * k, TTF_FontLineSkip(f) * k};
    }

private:
    FontCache* _fonts;
    FixedTextMeasure _fallback;
};

// [SECTION] Renderer
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

class SdlRenderer : public Renderer {
public:
    // `targetFormat`: the output's pixel format, so a composed picture blends as the screen does
    // and copies onto it without conversion.
    SdlRenderer(SDL_Renderer* r, FontCache& fonts, Uint32 targetFormat) : _targetFormat(targetFormat), _r(r), _fonts(&fonts) {
        SDL_RendererInfo info;
        _software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    ~SdlRenderer() override {
        for (auto& [k, e] : _texts) SDL_DestroyTexture(e.tex);
        for (auto& [k, e] : _streams) SDL_DestroyTexture(e.tex);
        TargetsLost();
    }

    void BeginFrame(Color clear) override {
        ++_frame;
        // A composed picture nobody drew last frame belongs to a screen that is gone.
        for (auto it = _targets.begin(); it != _targets.end();)
            if (it->second.used < _frame - 1) {
                SDL_DestroyTexture(it->second.tex);
                it = _targets.erase(it);
            } else {
                ++it;
            }
        SDL_Color c = ToSdl(clear);
        SDL_SetRenderDrawColor(_r, c.r, c.g, c.b, 255);
        SDL_RenderClear(_r);
    }

    void DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source = WholePicture) override {
        RectF drawn, part;
        SDL_Texture* tex = sprite ? reinterpret_cast<SDL_Texture*>(sprite->texture) : nullptr;
        // A GPU maps the texture across the parts of a picture as across the whole quad. The
        // software renderer cuts each copy at whole pixels and filters within it, so there the
        // parts would show seams; it draws the picture whole.
        if (!_software && SplitIntoParts(sprite, rect, source, tint, _pieces)) {
            for (const SpritePiece& p : _pieces)
                if (VisiblePart(sprite, p.rect, p.source, drawn, part)) Quad(tex, drawn, m, tint, part, p.blends);
            return;
        }
        if (!VisiblePart(sprite, rect, source, drawn, part)) return;
        Quad(tex, drawn, m, tint, part, DrawBlends(sprite, tint));
    }

    void DrawText(const TextRun& run, const Mat2D& m) override {
        TTF_Font* f = _fonts->Get(run.font, run.size);
        if (!f || run.text.empty()) return;
        std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(f)) + "|" + std::string(run.text);
        auto it = _texts.find(key);
        if (it == _texts.end()) {
            std::string s(run.text);
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) return;
            const std::size_t bytes = static_cast<std::size_t>(surf->w) * static_cast<std::size_t>(surf->h) * 4;
            if (_texts.size() > kMaxTexts || _textBytes + bytes > kMaxTextBytes) Evict();
            SDL_Texture* tex = SDL_CreateTextureFromSurface(_r, surf);
            TextEntry e{tex, surf->w, surf->h, TTF_FontAscent(f), _frame, bytes};
            SDL_FreeSurface(surf);
            if (!tex) return;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            it = _texts.emplace(key, e).first;
            _textBytes += bytes;
        }
        it->second.used = _frame;
        float k = run.size / std::max(1.f, std::round(run.size));
        RectF r{run.origin.x, run.origin.y - it->second.ascent * k, it->second.w * k, it->second.h * k};
        Quad(it->second.tex, r, m, run.color);
    }

    void DrawOutline(const RectF& r, const Mat2D& m, Color color, float w) override {
        Quad(nullptr, {r.x - w, r.y - w, r.w + 2 * w, w}, m, color);
        Quad(nullptr, {r.x - w, r.y + r.h, r.w + 2 * w, w}, m, color);
        Quad(nullptr, {r.x - w, r.y, w, r.h}, m, color);
        Quad(nullptr, {r.x + r.w, r.y, w, r.h}, m, color);
    }

    // A video frame: one streaming texture per picture, refilled only when a new frame came.
    void DrawStreaming(const StreamingPicture& p, const RectF& rect, const Mat2D& m, Color tint) override {
        if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<std::size_t>(p.width) * p.height * 4) return;
        StreamEntry& e = _streams[&p];
        if (!e.tex || e.w != p.width || e.h != p.height) {
            if (e.tex) SDL_DestroyTexture(e.tex);
            e = {SDL_CreateTexture(_r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, p.width, p.height), p.width, p.height, 0};
            if (!e.tex) return;
            e.serial = p.serial + 1;
        }
        if (e.serial != p.serial) {
            SDL_UpdateTexture(e.tex, nullptr, p.rgba.data(), p.width * 4);
            e.serial = p.serial;
        }
        Quad(e.tex, rect, m, tint);
    }

    void EndFrame() override {}

    // [SECTION] Offscreen pictures
    bool BeginTarget(std::uint64_t key, Color clear) override {
        if (_inTarget || !SDL_RenderTargetSupported(_r)) return false;
        float sx = 1, sy = 1;
        int w = 0, h = 0;
        SDL_RenderGetScale(_r, &sx, &sy);
        if (!TargetSize(w, h)) return false;
        Target& t = _targets[key];
        if (!t.tex || t.w != w || t.h != h) {
            if (t.tex) SDL_DestroyTexture(t.tex);
            t = {SDL_CreateTexture(_r, _targetFormat, SDL_TEXTUREACCESS_TARGET, w, h), w, h};
            // A renderer that cannot draw into the output's format (some OpenGL ES drivers) still
            // takes the most common one.
            if (!t.tex) t.tex = SDL_CreateTexture(_r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            // Copied one texel to one pixel, so sampling one texel gives the same picture as
            // filtering four, for a quarter of the work.
            if (t.tex) SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeNearest);
        }
        t.used = _frame;
        t.ready = false;
        if (!t.tex || SDL_SetRenderTarget(_r, t.tex) != 0) {
            if (t.tex) SDL_DestroyTexture(t.tex);
            _targets.erase(key);
            return false;
        }
        // The target is the canvas at the output's pixels: drawn at the output's scale, it holds
        // what the screen would, and copies back one texel to one pixel.
        SDL_RenderSetScale(_r, sx, sy);
        SDL_Color c = ToSdl(clear);
        SDL_SetRenderDrawColor(_r, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_r);
        _inTarget = key;
        return true;
    }

    bool RedrawsInPlaces() const override {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(_r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(_r);
    }

    bool ResumeTarget(std::uint64_t key) override {
        if (_inTarget || !HasTarget(key)) return false;
        float sx = 1, sy = 1;
        SDL_RenderGetScale(_r, &sx, &sy);
        Target& t = _targets[key];
        if (SDL_SetRenderTarget(_r, t.tex) != 0) return false;
        SDL_RenderSetScale(_r, sx, sy);
        t.ready = false;  // until it is drawn whole again
        _inTarget = key;
        return true;
    }

    void SetClip(const RectF& r) override {
        const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                            static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                            static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
        SDL_RenderSetClipRect(_r, &clip);
    }

    void ClearClip() override { SDL_RenderSetClipRect(_r, nullptr); }

    void EndTarget() override {
        if (!_inTarget) return;
        SDL_RenderSetClipRect(_r, nullptr);
        SDL_SetRenderTarget(_r, nullptr);
        if (auto it = _targets.find(_inTarget); it != _targets.end()) it->second.ready = true;
        _inTarget = 0;
    }

    bool HasTarget(std::uint64_t key) const override {
        auto it = _targets.find(key);
        int w = 0, h = 0;
        if (it == _targets.end() || !it->second.ready || !TargetSize(w, h) || w != it->second.w || h != it->second.h) return false;
        // Still wanted, though maybe drawn only inside another composed picture this frame.
        it->second.used = _frame;
        return true;
    }

    void DrawTarget(std::uint64_t key, Color tint, std::uint64_t) override {
        auto it = _targets.find(key);
        if (it == _targets.end() || !it->second.ready || tint.a <= 0) return;
        it->second.used = _frame;
        SDL_Texture* tex = it->second.tex;
        SDL_Color c = ToSdl(tint);
        SDL_SetTextureBlendMode(tex, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopy(_r, tex, nullptr, nullptr);
    }

    // After the device lost its targets' contents (SDL_RENDER_TARGETS_RESET) or the device itself:
    // every picture is composed anew.
    void TargetsLost() {
        if (_inTarget) EndTarget();
        for (auto& [k, t] : _targets)
            if (t.tex) SDL_DestroyTexture(t.tex);
        _targets.clear();
    }

private:
    struct Target {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        mutable long long used = 0;  // the last frame it was asked for
        bool ready = false;          // drawn and not lost since
    };
    // The canvas's size in output pixels: the logical size at the present scale.
    bool TargetSize(int& w, int& h) const {
        int lw = 0, lh = 0;
        float sx = 1, sy = 1;
        SDL_RenderGetLogicalSize(_r, &lw, &lh);
        SDL_RenderGetScale(_r, &sx, &sy);
        if (lw <= 0 || lh <= 0) return SDL_GetRendererOutputSize(_r, &w, &h) == 0 && w > 0 && h > 0;
        w = static_cast<int>(std::lround(lw * sx));
        h = static_cast<int>(std::lround(lh * sy));
        return w > 0 && h > 0;
    }
    std::unordered_map<std::uint64_t, Target> _targets;
    Uint32 _targetFormat;
    std::uint64_t _inTarget = 0;

    struct StreamEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t serial = 0;
    };
    std::unordered_map<const StreamingPicture*, StreamEntry> _streams;

    struct TextEntry {
        SDL_Texture* tex;
        int w, h, ascent;
        long long used;
        std::size_t bytes;
    };
    // Texts are kept as textures while they are drawn again. Past either bound, those not drawn in
    // the last frame are let go: a game shows each event's lines for a while and then never again,
    // and a long game would otherwise hold thousands of them, a line of a large font being a
    // quarter of a megabyte.
    static constexpr std::size_t kMaxTexts = 2048;
    static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;

    void Evict() {
        for (auto it = _texts.begin(); it != _texts.end();)
            if (it->second.used < _frame - 1) {
                SDL_DestroyTexture(it->second.tex);
                _textBytes -= it->second.bytes;
                it = _texts.erase(it);
            } else {
                ++it;
            }
    }

    void Quad(SDL_Texture* tex, const RectF& rect, const Mat2D& m, Color tint, const RectF& source = WholePicture, bool blends = true) {
        if (tint.a <= 0 || rect.w == 0 || rect.h == 0) return;
        SDL_Color c = ToSdl(tint);
        // An opaque picture at full opacity replaces what is under it: copied without the blend,
        // which a full-screen background costs the most of.
        if (tex) SDL_SetTextureBlendMode(tex, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Axis-aligned (the common case, mirrored included): a plain copy, which the software
        // renderer does far faster than triangles.
        if (m.b == 0 && m.c == 0) {
            float x0 = m.a * rect.x + m.tx, x1 = m.a * (rect.x + rect.w) + m.tx;
            float y0 = m.d * rect.y + m.ty, y1 = m.d * (rect.y + rect.h) + m.ty;
            SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
            if (dst.w < 0.01f || dst.h < 0.01f) return;
            if (tex) {
                SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(tex, c.a);
                int flip = (x1 < x0 ? SDL_FLIP_HORIZONTAL : 0) | (y1 < y0 ? SDL_FLIP_VERTICAL : 0);
                SDL_Rect part{};
                const SDL_Rect* src = SourcePixels(tex, source, part);
                // The software renderer takes a slow rotate-and-zoom path for any "Ex" copy.
                if (flip == 0)
                    SDL_RenderCopyF(_r, tex, src, &dst);
                else
                    SDL_RenderCopyExF(_r, tex, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            } else {
                // An opaque fill blends to itself; the software renderer fills it without the
                // per-pixel blend (a full-screen backdrop: about 1 ms a frame instead of 13).
                SDL_SetRenderDrawBlendMode(_r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_r, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(_r, &dst);
            }
            return;
        }
        Vec2 p[4] = {m.Apply({rect.x, rect.y}), m.Apply({rect.x + rect.w, rect.y}), m.Apply({rect.x + rect.w, rect.y + rect.h}),
                     m.Apply({rect.x, rect.y + rect.h})};
        const float u0 = source.x, v0 = source.y, u1 = source.x + source.w, v1 = source.y + source.h;
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {uv[i][0], uv[i][1]}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        if (tex) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        SDL_RenderGeometry(_r, tex, v, 4, idx, 6);
    }

    // The texture's pixels that `source` names; nullptr (the whole texture) when it names it all.
    static const SDL_Rect* SourcePixels(SDL_Texture* tex, const RectF& source, SDL_Rect& out) {
        if (source == WholePicture) return nullptr;
        int w = 0, h = 0;
        if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return nullptr;
        out.x = static_cast<int>(std::lround(source.x * static_cast<float>(w)));
        out.y = static_cast<int>(std::lround(source.y * static_cast<float>(h)));
        out.w = std::max(1, static_cast<int>(std::lround(source.w * static_cast<float>(w))));
        out.h = std::max(1, static_cast<int>(std::lround(source.h * static_cast<float>(h))));
        return &out;
    }

    SDL_Renderer* _r;
    bool _software = false;
    std::vector<SpritePiece> _pieces;  // kept for the next picture drawn in parts
    FontCache* _fonts;
    std::unordered_map<std::string, TextEntry> _texts;
    std::size_t _textBytes = 0;
    long long _frame = 0;
};

// [SECTION] Keys
Key KeyOf(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::NumpadEnter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// The interface name a controller of a family reports: XInput-class pads "XInput", PlayStation
// pads "HID".
const char* InterfaceNameOf(GamepadFamily family) {
    switch (family) {
        case GamepadFamily::Xbox:
            return "XInput";
        case GamepadFamily::PlayStation:
            return "HID";
        default: return "SDL";
    }
}

float Axis(Sint16 v) {
    float f = v / 32767.f;
    f = Clamp(f, -1, 1);
    return std::fabs(f) < 0.15f ? 0.f : f;  // dead zone: a resting stick must read (0, 0)
}

// [SECTION] Start-up
// SDL asks D-Bus for the session bus as the video starts (to keep the screen saver off, and for
// the input methods). Where no address is set and the user's bus socket is absent, D-Bus falls
// back to starting dbus-launch, which takes milliseconds even when it is not installed and then
// fails. Where neither can succeed the lookup is told so for the while SDL starts: the outcome is
// the same (no session bus; SDL does not ask again), without the attempt. A machine with a
// session bus, or with dbus-launch to find one, is left as it is; the variable is restored
// afterwards, so the programs the game starts (the browser) see the environment as it was.
class SessionBusLookup {
public:
    SessionBusLookup() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
        std::error_code ec;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec))
            return;
        // D-Bus tries its own folder's dbus-launch, then every folder of the PATH.
        std::string folders = std::string("/usr/bin:") + (std::getenv("PATH") ? std::getenv("PATH") : "");
        for (std::size_t at = 0; at <= folders.size();) {
            std::size_t end = std::min(folders.find(':', at), folders.size());
            if (end > at && std::filesystem::exists(std::filesystem::path(folders.substr(at, end - at)) / "dbus-launch", ec)) return;
            at = end + 1;
        }
        _set = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;
#endif
    }
    ~SessionBusLookup() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        if (_set) unsetenv("DBUS_SESSION_BUS_ADDRESS");
#endif
    }
    SessionBusLookup(const SessionBusLookup&) = delete;
    SessionBusLookup& operator=(const SessionBusLookup&) = delete;

private:
    bool _set = false;
};

}  // namespace

GamepadFamily GamepadFamilyOfSdlType(int sdlControllerType) {
    switch (static_cast<SDL_GameControllerType>(sdlControllerType)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return GamepadFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return GamepadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return GamepadFamily::Nintendo;
        case SDL_CONTROLLER_TYPE_AMAZON_LUNA:
        case SDL_CONTROLLER_TYPE_GOOGLE_STADIA:
        case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD:
            return GamepadFamily::Other;
        default:
            return GamepadFamily::Unknown;  // unknown and virtual pads: their names tell
    }
}

GamepadFamily GamepadFamilyOfBrowserName(std::string_view name) {
    std::string_view vendor;
    if (auto at = name.find("Vendor: "); at != std::string_view::npos) {
        vendor = name.substr(at + 8, 4);
    } else if (name.size() > 10 && name[4] == '-' && name[9] == '-') {
        vendor = name.substr(0, 4);
    }
    if (vendor == "045e") return GamepadFamily::Xbox;         // Microsoft
    if (vendor == "054c") return GamepadFamily::PlayStation;  // Sony
    if (vendor == "057e") return GamepadFamily::Nintendo;
    return GamepadFamily::Unknown;
}

// [SECTION] Platform
struct SdlPlatform::Impl {
    PlatformOptions options;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlTextMeasure> measure;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlImageLoader> images;
    std::unique_ptr<AudioDevice> audio;
    SdlAudioDevice* mixer = nullptr;  // `audio` when the mixer opened
    bool audioReal = false;
    bool mixerOpen = false;
    bool sizeChanged = false;
    bool deferredStarted = false;
    bool hadInput = false;           // in the last PumpEvents
    bool headlessFullScreen = true;  // what a headless run was told, for IsFullScreen
    Vec2 logical{1920, 1080};
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_JoystickID, SDL_Joystick*> joysticks;  // sticks that are not game controllers

    const SdlMixer* mix = nullptr;  // SDL2_mixer, once the output is asked for
    std::future<const SdlMixer*> mixerLoading;  // after the first frame, until PumpEvents takes it in

    // Opens SDL2_mixer's output; false when there is none to be had, the library included.
    bool OpenMixer() {
        mix = LoadSdlMixer();
        if (mix) {
            mix->Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
            mixerOpen = mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        audioReal = mixerOpen;
        return mixerOpen;
    }

    // Tells the device how opening the output went.
    void OpenedMixer(bool open) {
        if (open) {
            mixer->MixerOpened();
        } else {
            mixer->MixerFailed();
            audioReal = false;
        }
    }

    ~Impl() {
        if (mixerLoading.valid()) mixerLoading.wait();
        audio.reset();  // clips and voices go before the mixer closes
        if (mix) {
            if (mixerOpen) mix->Mix_CloseAudio();
            mix->Mix_Quit();
        }
        for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
        for (auto& [id, j] : joysticks) SDL_JoystickClose(j);
        renderer.reset();
        images.reset();
        measure.reset();
        fonts.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformOptions& options, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->_impl = std::make_unique<Impl>();
    Impl& m = *p->_impl;
    m.options = options;
    if (options.headless) {
        // No display and no sound card: everything renders into memory.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Ctrl-C and SIGTERM belong to the program (base/Interrupt.h), which every long loop asks; SDL's
    // own handlers would turn them into a quit event that only the frame loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first frame's pictures decode meanwhile; the decoders' libraries load first, here.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::unique_ptr<PictureDecodes> early;
    if (!options.firstPictures.empty()) early = std::make_unique<PictureDecodes>(options.firstPictures);
    // The sound output and the game controllers start after the first frame (StartDeferred):
    // connecting to the sound server and opening the pads' devices is time the first picture
    // does not need. A headless run's silent output costs nothing and is there from the start.
    Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options.headless ? SDL_INIT_AUDIO : 0);
    {
        SessionBusLookup lookup;
        if (SDL_Init(flags) != 0) {
            error = std::string("SDL_Init: ") + SDL_GetError();
            return nullptr;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("TTF_Init: ") + TTF_GetError();
        return nullptr;
    }
    if (options.headless) {
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(options.headlessSize.x), static_cast<int>(options.headlessSize.y), 32,
                                                   SDL_PIXELFORMAT_RGBA32);
        if (!m.surface || !(m.sdl = SDL_CreateSoftwareRenderer(m.surface))) {
            error = std::string("software renderer: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        Vec2 size = options.windowSize;
#ifdef __EMSCRIPTEN__
        // The page's canvas is the window. The page sizes it (it fills the page, whatever the
        // browser window's shape) and SDL follows; full screen needs a gesture of the player's,
        // so the game never starts in it.
        double cssWidth = 0, cssHeight = 0;
        if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS && cssWidth > 0 && cssHeight > 0)
            size = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
        wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                                    static_cast<int>(size.y), wflags);
        if (!m.window) {
            error = std::string("window: ") + SDL_GetError();
            return nullptr;
        }
        m.sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m.sdl) m.sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        if (!m.sdl) {
            error = std::string("renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderSetLogicalSize(m.sdl, 1920, 1080);

    AssetErrorSink onError = options.onAssetError ? options.onAssetError : AssetErrorSink(PrintAssetError);
    m.fonts = std::make_unique<FontCache>(options.fontFolders, onError);
    m.measure = std::make_unique<SdlTextMeasure>(*m.fonts);
    m.renderer = std::make_unique<SdlRenderer>(m.sdl, *m.fonts, m.surface ? m.surface->format->format : SDL_GetWindowPixelFormat(m.window));
    FontCache* fonts = m.fonts.get();
    auto caption = [fonts](const std::string& text) -> SDL_Surface* {
        TTF_Font* f = fonts->Get("", 20);
        return f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    };
    m.images = std::make_unique<SdlImageLoader>(m.sdl, caption, onError);
    if (early) m.images->UseDecoded(std::move(early));

    if (options.headless) {
        if (m.OpenMixer()) {
            auto device = std::make_unique<SdlAudioDevice>();
            m.mixer = device.get();
            m.audio = std::move(device);
        } else {
            m.audio = std::make_unique<FakeAudioDevice>();
        }
    } else {
        auto device = std::make_unique<SdlAudioDevice>(false);
        m.mixer = device.get();
        m.audio = std::move(device);
        m.audioReal = true;  // until StartDeferred finds otherwise
    }
    return p;
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::StartDeferred() {
    if (_impl->deferredStarted || _impl->options.headless) return;
    _impl->deferredStarted = true;
    Impl& m = *_impl;
    m.images->DropDecoded();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
#ifdef __EMSCRIPTEN__
        // Linked in: nothing to load (and a task handed to a thread would never run there).
        m.OpenedMixer(m.OpenMixer());
#else
        // SDL2_mixer and the codecs it brings take longer to bind than a frame lasts: they load on
        // a thread of their own, and the output opens once they are in (PumpEvents). Where no
        // thread can be started they load here.
        try {
            m.mixerLoading = std::async(std::launch::async, LoadSdlMixer);
        } catch (const std::system_error&) {
            m.OpenedMixer(m.OpenMixer());
        }
#endif
    } else {
        m.OpenedMixer(false);
    }
    // The pads already plugged in arrive as controller events, like ones plugged in later.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "warning: game controllers cannot start (%s); pads are not read\n", SDL_GetError());
}

Renderer& SdlPlatform::renderer() { return *_impl->renderer; }
TextMeasure& SdlPlatform::textMeasure() { return *_impl->measure; }
ImageLoader& SdlPlatform::images() { return *_impl->images; }
AudioDevice& SdlPlatform::audio() { return *_impl->audio; }
bool SdlPlatform::audioReal() const { return _impl->audioReal; }

std::string SdlPlatform::FontProblem(std::string_view name, std::string& file) { return _impl->fonts->Problem(name, file); }

void SdlPlatform::SetLogicalSize(Vec2 canvas) {
    _impl->logical = canvas;
    SDL_RenderSetLogicalSize(_impl->sdl, static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)));
}

Vec2 SdlPlatform::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->sdl, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlPlatform::displayResolution() const {
    if (_impl->surface) return {static_cast<float>(_impl->surface->w), static_cast<float>(_impl->surface->h)};
#ifdef __EMSCRIPTEN__
    // In a browser the page's canvas is all the screen the game has: the computer's screen, which
    // SDL reports, is of another shape whenever the page is not full screen.
    return outputSize();
#endif
    SDL_DisplayMode mode;
    int display = _impl->window ? SDL_GetWindowDisplayIndex(_impl->window) : 0;
    if (SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) == 0) return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
    return outputSize();
}

std::vector<DisplayMode> SdlPlatform::DisplayModes() {
    if (_impl->surface) return {{1920, 1080, 60}, {1600, 900, 60}, {1280, 720, 60}};
#ifdef __EMSCRIPTEN__
    return {};  // the page decides the canvas's size
#endif
    std::vector<DisplayMode> out;
    int display = _impl->window ? std::max(SDL_GetWindowDisplayIndex(_impl->window), 0) : 0;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        // SDL lists the modes largest first, and the rates of one size highest first.
        bool seen = std::any_of(out.begin(), out.end(), [&](const DisplayMode& m) { return m.width == mode.w && m.height == mode.h; });
        if (!seen) out.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return out;
}

bool SdlPlatform::IsFullScreen() const {
    if (!_impl->window) return _impl->headlessFullScreen;
    return (SDL_GetWindowFlags(_impl->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::SetFullScreen(bool fullScreen) {
    if (!_impl->window) {
        _impl->headlessFullScreen = fullScreen;
        return;
    }
    if (IsFullScreen() == fullScreen) return;
    SDL_SetWindowFullscreen(_impl->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _impl->sizeChanged = true;
}

void SdlPlatform::SetWindowSize(int width, int height) {
    if (!_impl->window || width <= 0 || height <= 0) return;
#ifdef __EMSCRIPTEN__
    return;  // the canvas keeps filling the page
#endif
    SDL_SetWindowSize(_impl->window, width, height);
    if (!IsFullScreen()) SDL_SetWindowPosition(_impl->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    _impl->sizeChanged = true;
}

bool SdlPlatform::sizeChanged() { return std::exchange(_impl->sizeChanged, false); }

void SdlPlatform::Present() { SDL_RenderPresent(_impl->sdl); }

void SdlPlatform::SetTitle(const std::string& title) {
    if (title == _impl->options.title) return;
    _impl->options.title = title;
    if (_impl->window) SDL_SetWindowTitle(_impl->window, title.c_str());
}

std::string SdlPlatform::title() const { return _impl->window ? SDL_GetWindowTitle(_impl->window) : _impl->options.title; }

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    error = SaveScreenshotInBackground(file).get();
    return error.empty();
}

std::future<std::string> SdlPlatform::SaveScreenshotInBackground(const std::filesystem::path& file) {
    auto failed = [](std::string error) {
        std::promise<std::string> p;
        p.set_value(std::move(error));
        return p.get_future();
    };
    // The picture is copied on this thread: the headless surface is drawn over by the next frame,
    // and only this thread may read a window's renderer.
    SDL_Surface* copy = nullptr;
    if (_impl->surface) {
        copy = SDL_DuplicateSurface(_impl->surface);
        if (!copy) return failed(std::string("screenshot: ") + SDL_GetError());
    } else {
        Vec2 out = outputSize();
        copy = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(out.x), static_cast<int>(out.y), 32, SDL_PIXELFORMAT_RGBA32);
        if (!copy) return failed(std::string("screenshot: ") + SDL_GetError());
        if (SDL_RenderReadPixels(_impl->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
            SDL_FreeSurface(copy);
            return failed(std::string("screenshot: ") + SDL_GetError());
        }
    }
    // PNG support was loaded when the platform started, each save has a libpng context of its own
    // and SDL keeps its error message per thread, so saves run beside each other and the frames.
    return std::async(std::launch::async, [copy, file] {
        std::string error;
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (IMG_SavePNG(copy, file.string().c_str()) != 0) error = std::string("screenshot: ") + IMG_GetError();
        SDL_FreeSurface(copy);
        EndSdlWorkerThread();
        return error;
    });
}

bool SdlPlatform::RunFrames(std::function<bool()> frame) {
#ifdef __EMSCRIPTEN__
    struct Frames {
        std::function<bool()> frame;
        bool first = true;
    };
    // Kept for the page's whole life: the loop is the last thing the program does.
    auto* frames = new Frames{std::move(frame)};
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* f = static_cast<Frames*>(arg);
            if (!f->frame()) {
                emscripten_cancel_main_loop();
                return;
            }
            if (std::exchange(f->first, false)) EM_ASM(if (Module.firstFrame) Module.firstFrame(););
        },
        frames, 0, 0);
    return false;
#else
    while (frame()) {
    }
    return true;
#endif
}

void SdlPlatform::WaitForInput(double seconds) {
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (seconds <= 0) return;
    if (_impl->surface) return;  // headless frames are never paced
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

double SdlPlatform::Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

bool SdlPlatform::CanQuit() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void SdlPlatform::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
void SdlPlatform::SetNeverSleep() { SDL_DisableScreenSaver(); }

bool SdlPlatform::PumpEvents(Scene& scene) {
    auto& dev = scene.input().devices;
    Impl& m = *_impl;
    auto toCanvas = [&](float nx, float ny) {
        int ww = 0, wh = 0;
        if (m.window) SDL_GetWindowSize(m.window, &ww, &wh);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(m.sdl, static_cast<int>(nx * ww), static_cast<int>(ny * wh), &lx, &ly);
        return Vec2{lx, ly};
    };
    if (m.mixerLoading.valid() && m.mixerLoading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        m.mixerLoading.get();
        m.OpenedMixer(m.OpenMixer());
    }
    // Clips decoded in the background since the last frame start the voices waiting for them.
    if (m.mixer) m.mixer->FrameUpdate();
    SDL_Event e;
    m.hadInput = false;
    while (SDL_PollEvent(&e)) {
        m.hadInput = true;
        switch (e.type) {
            case SDL_QUIT: _quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.sizeChanged = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m.renderer->TargetsLost();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key k = KeyOf(e.key.keysym.scancode);
                if (k != Key::None) dev.Queue(InputEvent::KeyChange(k, e.type == SDL_KEYDOWN));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
                dev.Queue(InputEvent::MouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                dev.Queue(b >= 0 ? InputEvent::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, at) : InputEvent::MouseMove(at));
                break;
            }
            case SDL_MOUSEWHEEL: dev.mouse.scroll += Vec2{e.wheel.preciseX, e.wheel.preciseY}; break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                dev.touchscreen.present = true;
                int id = static_cast<int>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERUP)
                    dev.Queue(InputEvent::TouchUp(id));
                else if (e.type == SDL_FINGERDOWN)
                    dev.Queue(InputEvent::TouchDown(id, toCanvas(e.tfinger.x, e.tfinger.y)));
                else
                    dev.Queue(InputEvent::TouchMove(id, toCanvas(e.tfinger.x, e.tfinger.y)));
                break;
            }
            case SDL_JOYDEVICEADDED: {
                // Game controllers come again as controller events; only plain sticks stay here.
                if (SDL_IsGameController(e.jdevice.which)) break;
                if (SDL_Joystick* j = SDL_JoystickOpen(e.jdevice.which)) {
                    m.joysticks[SDL_JoystickInstanceID(j)] = j;
                    dev.joystick.present = true;
                }
                break;
            }
            case SDL_JOYDEVICEREMOVED:
                if (auto it = m.joysticks.find(e.jdevice.which); it != m.joysticks.end()) {
                    SDL_JoystickClose(it->second);
                    m.joysticks.erase(it);
                    dev.joystick = {};
                    dev.joystick.present = !m.joysticks.empty();
                }
                break;
            case SDL_JOYAXISMOTION:
                if (m.joysticks.count(e.jaxis.which)) {
                    if (e.jaxis.axis == 0) dev.joystick.stick.x = Axis(e.jaxis.value);
                    if (e.jaxis.axis == 1) dev.joystick.stick.y = -Axis(e.jaxis.value);
                }
                break;
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                if (m.joysticks.count(e.jbutton.which) && e.jbutton.button == 0) dev.joystick.trigger = e.type == SDL_JOYBUTTONDOWN;
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
                if (!c) break;
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                m.controllers[id] = c;
                const char* name = SDL_GameControllerName(c);
                GamepadFamily family = GamepadFamilyOfSdlType(SDL_GameControllerGetType(c));
                // A browser names its pads with the maker's id, and SDL finds no type there.
                if (family == GamepadFamily::Unknown && name) family = GamepadFamilyOfBrowserName(name);
                dev.AddGamepad(id, InterfaceNameOf(family), name ? name : "").family = family;
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = m.controllers.find(e.cdevice.which);
                if (it != m.controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    m.controllers.erase(it);
                }
                dev.RemoveGamepad(e.cdevice.which);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                static const std::pair<int, GamepadButton> map[] = {
                    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South}, {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
                    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West}, {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
                    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
                    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
                    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start}, {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Select},
                    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStickPress},
                    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStickPress},
                    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
                    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
                };
                for (auto& [sdlButton, b] : map)
                    if (sdlButton == e.cbutton.button)
                        dev.Queue(InputEvent::PadButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN));
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                for (auto& g : dev.gamepads) {
                    if (g.id != e.caxis.which) continue;
                    float v = Axis(e.caxis.value);
                    switch (e.caxis.axis) {
                        case SDL_CONTROLLER_AXIS_LEFTX: g.leftStick.x = v; break;
                        case SDL_CONTROLLER_AXIS_LEFTY: g.leftStick.y = -v; break;  // y up
                        case SDL_CONTROLLER_AXIS_RIGHTX: g.rightStick.x = v; break;
                        case SDL_CONTROLLER_AXIS_RIGHTY: g.rightStick.y = -v; break;
                        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                            dev.Queue(InputEvent::PadButton(g.id, GamepadButton::LeftTrigger, v > 0.5f));
                            break;
                        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                            dev.Queue(InputEvent::PadButton(g.id, GamepadButton::RightTrigger, v > 0.5f));
                            break;
                        default: break;
                    }
                    if (v != 0) dev.currentGamepadId = g.id;
                }
                break;
            default: break;
        }
    }
    return !_quit && !InterruptRequested();
}

bool SdlPlatform::hadInput() const { return _impl->hadInput; }

void EndSdlWorkerThread() { SDL_TLSCleanup(); }

}  // namespace qm
