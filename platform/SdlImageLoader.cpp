#include "platform/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/OpaqueArea.h"

namespace qm {

namespace {

// [SECTION] Inspection
std::uint32_t Crc32(const unsigned char* data, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int BigEndian16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

constexpr const char* kCutShort = "the file is cut short";

std::string TooLarge(const PictureInfo& info, int maxSide) {
    return fmt::format("the picture is {}x{} pixels; at most {} a side can be shown", info.width, info.height, maxSide);
}

// Walks the chunks: IHDR first, every chunk whole and matching its checksum, up to IEND.
std::string InspectPng(const unsigned char* b, std::size_t n, PictureInfo& info, int maxSide) {
    std::size_t pos = 8;
    bool first = true;
    while (true) {
        if (n - pos < 12) return kCutShort;
        std::uint32_t length = BigEndian32(b + pos);
        std::string type(reinterpret_cast<const char*>(b + pos + 4), 4);
        if (length > 0x7FFFFFFFu || n - pos - 12 < length) return kCutShort;
        if (first) {
            if (type != "IHDR" || length < 8) return "the PNG does not begin with its header chunk (IHDR)";
            std::uint32_t w = BigEndian32(b + pos + 8), h = BigEndian32(b + pos + 12);
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
                return fmt::format("the PNG header gives an impossible size {}x{}", w, h);
            info = {static_cast<int>(w), static_cast<int>(h)};
            // Refused before the rest is read: nothing of a picture this large is ever held.
            if (info.width > maxSide || info.height > maxSide) return TooLarge(info, maxSide);
            first = false;
        }
        std::uint32_t stored = BigEndian32(b + pos + 8 + length);
        if (Crc32(b + pos + 4, length + 4) != stored)
            return fmt::format("the PNG is damaged: its {} chunk at byte {} fails its checksum", text::EscapeControl(type), pos);
        pos += 12 + length;
        if (type == "IEND") return {};
    }
}

// Walks the markers up to the frame header (the size) and on through the scans to the end of the
// image; the entropy-coded data between them is skipped, not decoded.
std::string InspectJpeg(const unsigned char* b, std::size_t n, PictureInfo& info, int maxSide) {
    std::size_t pos = 2;
    bool sized = false;
    while (true) {
        while (pos < n && b[pos] != 0xFF) ++pos;  // entropy-coded data after a scan
        while (pos < n && b[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= n) return kCutShort;
        unsigned char marker = b[pos++];
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // stuffed byte, restart
        if (marker == 0xD9) return sized ? std::string() : "the JPEG ends before its frame header";
        if (n - pos < 2) return kCutShort;
        int length = BigEndian16(b + pos);
        if (length < 2 || n - pos < static_cast<std::size_t>(length)) return kCutShort;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !sized) {
            if (length < 7) return "the JPEG frame header is damaged";
            info = {BigEndian16(b + pos + 5), BigEndian16(b + pos + 3)};
            if (info.width == 0 || info.height == 0)
                return fmt::format("the JPEG header gives an impossible size {}x{}", info.width, info.height);
            if (info.width > maxSide || info.height > maxSide) return TooLarge(info, maxSide);
            sized = true;
        }
        if (marker == 0xDA && !sized) return "the JPEG has image data before its frame header";
        pos += static_cast<std::size_t>(length);
    }
}

// The file's bytes, or why they cannot be read.
std::string ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) return "not a file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open the file";
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot open the file";
    bytes.resize(size);
    if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size))) return "cannot read the file";
    return {};
}

// The decoded picture, or nullptr and why not. SDL_image keeps its error text per thread.
SDL_Surface* DecodeBytes(std::string_view bytes, int maxSide, PictureInfo& info, std::string& error) {
    error = InspectPicture(bytes, info, maxSide);
    if (!error.empty()) return nullptr;
    SDL_Surface* pic = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!pic) error = std::string("the picture cannot be decoded: ") + IMG_GetError();
    return pic;
}

SDL_Surface* Decode(const std::filesystem::path& file, int maxSide, PictureInfo& info, std::string& error) {
    std::string bytes;
    error = ReadWhole(file, bytes);
    if (!error.empty()) return nullptr;
    return DecodeBytes(bytes, maxSide, info, error);
}

// [SECTION] Textures
// Whether some pixel of a decoded picture can be less than opaque.
bool MayBeTransparent(SDL_Surface* s) {
    if (s->format->Amask != 0 || SDL_HasColorKey(s)) return true;
    if (const SDL_Palette* p = s->format->palette)
        for (int i = 0; i < p->ncolors; ++i)
            if (p->colors[i].a != 255) return true;
    return false;
}

// Pictures of at least this many pixels are cut to their drawing when that leaves out a tenth of
// them or more. An icon gains nothing, and a scaled copy of a cut texture samples its pixels a
// little differently from the whole one.
constexpr long long kCutFrom = 512 * 512;

// Takes the decoded picture. Opaque pictures that are not RGBA stay as they are: they need no
// mask, and they reach the texture a strip at a time (UploadOpaque) instead of through a
// full-size RGBA copy. The rest become RGBA, the format pictures have always been drawn from.
PreparedPicture Prepare(SDL_Surface* pic) {
    PreparedPicture p;
    p.width = pic->w;
    p.height = pic->h;
    p.drawn = {0, 0, pic->w, pic->h};
    const Uint32 format = pic->format->format;
    const bool rgba = format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(pic);
    if (!rgba && !MayBeTransparent(pic) && !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_ISPIXELFORMAT_FOURCC(format)) {
        p.pixels = pic;
        return p;
    }
    if (!rgba) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(pic);
        if (!converted) return p;
        pic = converted;
    }
    p.pixels = pic;
    SDL_LockSurface(pic);
    const auto* pixels = static_cast<const std::uint8_t*>(pic->pixels);
    const int w = pic->w, h = pic->h;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pic->pitch;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            if (a != 255) opaque = false;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (opaque) {
        SDL_UnlockSurface(pic);
        return p;
    }
    if (x1 < 0) {
        // Clear all over: nothing of it is ever drawn, and a pixel stands for its texture.
        p.drawn = {0, 0, 0, 0};
        p.alpha = {0};
        x0 = y0 = x1 = y1 = 0;
    } else {
        p.drawn = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        p.alpha.resize(static_cast<std::size_t>(p.drawn.w) * p.drawn.h);
        for (int y = 0; y < p.drawn.h; ++y) {
            const std::uint8_t* row = pixels + static_cast<std::size_t>(y0 + y) * pic->pitch + static_cast<std::size_t>(x0) * 4;
            std::uint8_t* out = p.alpha.data() + static_cast<std::size_t>(y) * p.drawn.w;
            for (int x = 0; x < p.drawn.w; ++x) out[x] = row[x * 4 + 3];
        }
    }
    const long long whole = static_cast<long long>(w) * h, box = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1);
    SDL_Surface* part = nullptr;
    if (p.drawn.w == 0 || (whole >= kCutFrom && box * 10 <= whole * 9))
        part = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0 + 1, y1 - y0 + 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (part) {
        for (int y = 0; y < part->h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(part->pixels) + static_cast<std::size_t>(y) * part->pitch,
                        pixels + static_cast<std::size_t>(y0 + y) * pic->pitch + static_cast<std::size_t>(x0) * 4,
                        static_cast<std::size_t>(part->w) * 4);
    }
    SDL_UnlockSurface(pic);
    if (part) {
        SDL_FreeSurface(pic);
        p.pixels = part;
        p.cut = true;
    }
    // Found here, on the thread that decoded it, so the drawing thread only uploads.
    p.parts = PictureParts(p.alpha, p.width, p.height, p.drawn);
    return p;
}

// The decoded picture made ready, or no pixels and why not.
PreparedPicture Prepared(SDL_Surface* decoded, std::string& error) {
    if (!decoded) return {};
    PreparedPicture p = Prepare(decoded);
    if (!p.pixels) error = std::string("the picture cannot be made a texture: ") + SDL_GetError();
    return p;
}

// The format SDL_CreateTextureFromSurface gives an RGBA32 surface on this renderer; unknown
// when that is not a four-byte format with alpha, and pictures then always take the RGBA copy.
Uint32 TextureFormatForRgba(const SDL_RendererInfo& info) {
    Uint32 chosen = SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats && chosen == SDL_PIXELFORMAT_UNKNOWN; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) chosen = SDL_PIXELFORMAT_RGBA32;
    for (Uint32 i = 0; i < info.num_texture_formats && chosen == SDL_PIXELFORMAT_UNKNOWN; ++i)
        if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]))
            chosen = info.texture_formats[i];
    bool usable = chosen != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(chosen) == 4 && !SDL_ISPIXELFORMAT_INDEXED(chosen);
    return usable ? chosen : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

}  // namespace

void PrintAssetError(const std::string& file, const std::string& message) {
    std::cerr << "error: " << text::EscapeControl(file) << ": " << text::EscapeControl(message) << "\n";
}

std::string InspectPicture(std::string_view bytes, PictureInfo& info, int maxSide) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n == 0) return "the file is empty";
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::equal(kPng, kPng + 8, b)) return InspectPng(b, n, info, maxSide);
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return InspectJpeg(b, n, info, maxSide);
    return "not a PNG or JPEG picture";
}

std::string CheckPictureFile(const std::filesystem::path& file) {
    PictureInfo info;
    std::string error;
    SDL_FreeSurface(Decode(file, kMaxPictureSide, info, error));
    return error;
}

// [SECTION] Decoding ahead
PictureDecodes::PictureDecodes(const std::vector<std::filesystem::path>& files) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: a task handed to one would never run, and waiting for
    // it would hang the page. The loader decodes the pictures itself when asked.
    (void)files;
#else
    for (const auto& file : files) {
        if (_pending.count(file)) continue;
        try {
            _pending.emplace(file, std::async(std::launch::async, [file] {
                                 Decoded d;
                                 d.picture = Prepared(Decode(file, kMaxPictureSide, d.info, d.error), d.error);
                                 SDL_TLSCleanup();  // SDL frees a thread's error text only for its own threads
                                 return d;
                             }));
        } catch (const std::system_error&) {
            break;  // no threads to be had: the loader decodes these itself when asked
        }
    }
#endif
}

PictureDecodes::~PictureDecodes() {
    for (auto& [file, pending] : _pending) SDL_FreeSurface(pending.get().picture.pixels);
}

std::optional<PictureDecodes::Decoded> PictureDecodes::Take(const std::filesystem::path& file) {
    auto it = _pending.find(file);
    if (it == _pending.end()) return std::nullopt;
    Decoded d = it->second.get();
    _pending.erase(it);
    return d;
}

// [SECTION] Loader
SdlImageLoader::SdlImageLoader(SDL_Renderer* r, Caption caption, AssetErrorSink onError)
    : _r(r), _caption(std::move(caption)), _onError(onError ? std::move(onError) : AssetErrorSink(PrintAssetError)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        _rgbaTextureFormat = TextureFormatForRgba(info);
        // A renderer that holds less than the pack's bound refuses what it cannot hold.
        if (info.max_texture_width > 0) _maxSide = std::min(_maxSide, info.max_texture_width);
        if (info.max_texture_height > 0) _maxSide = std::min(_maxSide, info.max_texture_height);
    }
}

SpritePtr SdlImageLoader::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    PictureInfo info;
    std::string error;
    PreparedPicture pic;
    // A picture decoded ahead stands for the file unless it is larger than this renderer holds,
    // which only the loader knows; the file then takes the usual way and is refused by it.
    if (auto early = _early ? _early->Take(file) : std::nullopt; early && early->info.width <= _maxSide && early->info.height <= _maxSide) {
        pic = std::move(early->picture);
        info = early->info;
        error = std::move(early->error);
    } else {
        if (early) SDL_FreeSurface(early->picture.pixels);
        pic = Prepared(Decode(file, _maxSide, info, error), error);
    }
    const bool decoded = pic.pixels != nullptr;
    SpritePtr sprite = decoded ? FromPicture(std::move(pic), file.stem().string()) : nullptr;
    if (decoded && !sprite) error = std::string("the picture cannot be made a texture: ") + SDL_GetError();
    if (sprite) return sprite;
    if (_reported.insert(file.string()).second) _onError(file.string(), error + "; a stand-in is shown");
    return StandIn(file, info);
}

SpritePtr SdlImageLoader::LoadFromMemory(std::string_view bytes, const std::string& name) {
    PictureInfo info;
    std::string error;
    // A picture too big for an int-sized read cannot be a picture this loader shows.
    SDL_Surface* decodedBytes = bytes.size() > 0x7FFFFFFFu ? nullptr : DecodeBytes(bytes, _maxSide, info, error);
    if (!decodedBytes && error.empty()) error = "the picture is too large";
    PreparedPicture pic = Prepared(decodedBytes, error);
    const bool decoded = pic.pixels != nullptr;
    SpritePtr sprite = decoded ? FromPicture(std::move(pic), name) : nullptr;
    if (decoded && !sprite) error = std::string("the picture cannot be made a texture: ") + SDL_GetError();
    if (sprite) return sprite;
    if (_reported.insert("bundle:" + name).second) _onError(name, error + "; a stand-in is shown");
    return StandIn(std::filesystem::path(name + ".png"), info);
}

SpritePtr SdlImageLoader::FromPicture(PreparedPicture pic, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = pic.width;
    s->height = pic.height;
    s->alpha = std::move(pic.alpha);
    s->parts = std::move(pic.parts);
    if (!s->alpha.empty()) s->alphaBox = pic.drawn.w > 0 ? pic.drawn : PixelRect{0, 0, 1, 1};
    // A cut picture draws nothing, and blends nothing, outside its drawing.
    if (pic.cut) {
        const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
        s->visible = {pic.drawn.x / w, pic.drawn.y / h, pic.drawn.w / w, pic.drawn.h / h};
    }
    SDL_Surface* pixels = pic.pixels;
    SDL_Texture* tex = nullptr;
    if (pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        // Only opaque pictures come here in their own format.
        tex = UploadOpaque(pixels);
        if (!tex) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(pixels);
            if (!rgba) return nullptr;
            pixels = rgba;
        }
    }
    if (!tex) tex = SDL_CreateTextureFromSurface(_r, pixels);
    SDL_FreeSurface(pixels);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    s->texture = reinterpret_cast<std::uintptr_t>(tex);
    s->keepAlive = std::shared_ptr<void>(tex, [](void* t) { SDL_DestroyTexture(static_cast<SDL_Texture*>(t)); });
    return s;
}

SpritePtr SdlImageLoader::StandIn(const std::filesystem::path& file, const PictureInfo& info) {
    constexpr int kCell = 32, kSide = 256;
    SDL_Surface* caption = _caption ? _caption(file.filename().string()) : nullptr;
    const int w = std::max(kSide, caption ? caption->w + kCell : 0), h = kSide;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        SDL_FreeSurface(caption);
        return nullptr;
    }
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < h; y += kCell)
        for (int x = 0; x < w; x += kCell) {
            SDL_Rect cell{x, y, kCell, kCell};
            SDL_FillRect(s, &cell, ((x + y) / kCell) % 2 ? black : magenta);
        }
    if (caption) {
        SDL_Rect band{0, (h - caption->h) / 2 - 4, w, caption->h + 8};
        SDL_FillRect(s, &band, black);
        SDL_Rect at{(w - caption->w) / 2, (h - caption->h) / 2, caption->w, caption->h};
        SDL_BlitSurface(caption, nullptr, s, &at);
        SDL_FreeSurface(caption);
    }
    auto sprite = FromPicture(Prepare(s), file.stem().string());
    if (!sprite) return nullptr;
    // It takes the place the picture would have had, when its header told the size.
    if (info.width > 0 && info.height > 0 && info.width <= _maxSide && info.height <= _maxSide) {
        auto sized = std::make_shared<Sprite>(*sprite);
        sized->width = info.width;
        sized->height = info.height;
        return sized;
    }
    return sprite;
}

// A texture of the RGBA texture format filled from an opaque picture, converted through a small
// reused buffer; nullptr when the renderer or the conversion will not have it.
SDL_Texture* SdlImageLoader::UploadOpaque(SDL_Surface* pic) {
    if (_rgbaTextureFormat == SDL_PIXELFORMAT_UNKNOWN || pic->w <= 0 || pic->h <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(_r, _rgbaTextureFormat, SDL_TEXTUREACCESS_STATIC, pic->w, pic->h);
    if (!tex) return nullptr;
    constexpr int kStripBytes = 256 * 1024;
    const int pitch = pic->w * 4;
    const int rows = std::clamp(kStripBytes / pitch, 1, pic->h);
    _strip.resize(static_cast<std::size_t>(pitch) * rows);
    if (SDL_LockSurface(pic) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    bool ok = true;
    for (int y = 0; ok && y < pic->h; y += rows) {
        SDL_Rect strip{0, y, pic->w, std::min(rows, pic->h - y)};
        const auto* from = static_cast<const Uint8*>(pic->pixels) + static_cast<std::size_t>(y) * pic->pitch;
        ok = SDL_ConvertPixels(strip.w, strip.h, pic->format->format, from, pic->pitch, _rgbaTextureFormat, _strip.data(), pitch) == 0 &&
             SDL_UpdateTexture(tex, &strip, _strip.data(), pitch) == 0;
    }
    SDL_UnlockSurface(pic);
    if (!ok) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    return tex;
}

}  // namespace qm
