// SdlImageLoader: the pack's pictures as textures of an SDL renderer, through SDL2_image.
//
// A picture file is read whole and inspected before anything is decoded: its header must say PNG
// or JPEG, its size must be at most kMaxPictureSide a side (the largest texture the renderer is
// asked to hold; a header claiming 30000 x 30000 would otherwise cost gigabytes before failing),
// and its structure must be whole (every PNG chunk with its checksum, a JPEG's markers up to the
// end of its image), so a damaged or cut-short file is named as such instead of decoding to a
// grey or partial picture. The same inspection and decoder serve `quillmark check`
// (CheckPictureFile), so what check accepts is what the game shows.
//
// A file that exists but cannot be shown is reported once, naming the file, and loads as a
// stand-in no author can miss: a magenta and black checker with the file's name across it. A file
// that does not exist loads as nullptr, silently: the game looks pictures up under several names
// and a miss there is normal.
//
// Threads: CheckPictureFile may run on any thread once the platform has started; the loader
// itself belongs to the thread that draws.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Render.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qm {

// The largest width or height of a picture the game loads.
constexpr int kMaxPictureSide = 8192;

// Told of each pack file the platform cannot use: the file and what is wrong with it.
using AssetErrorSink = std::function<void(const std::string& file, const std::string& message)>;
// The sink used when none is given: "error: FILE: MESSAGE" on stderr, escaped for the terminal.
void PrintAssetError(const std::string& file, const std::string& message);

struct PictureInfo {
    int width = 0, height = 0;
};

// Inspects a picture file's bytes without decoding them: "" when they are a whole PNG or JPEG of
// at most `maxSide` pixels a side (its size in `info`), else what is wrong. `info` keeps the size
// whenever the header gave one, even when the file is refused.
std::string InspectPicture(std::string_view bytes, PictureInfo& info, int maxSide = kMaxPictureSide);

// Reads, inspects and decodes a picture file the way the game loads it, and frees the result:
// "" when it would show, else why it would not.
std::string CheckPictureFile(const std::filesystem::path& file);

// A decoded picture made ready for its texture on the thread that decoded it: a picture that may
// be transparent is in RGBA with its opacity mask, and a large layer that is clear around its
// drawing keeps only the drawing's pixels, so neither the texture, nor the mask, nor the picture
// waiting for its upload holds the clear rest.
struct PreparedPicture {
    SDL_Surface* pixels = nullptr;    // the owner's to free: the whole picture, or only `drawn` when `cut`
    int width = 0, height = 0;        // of the whole picture
    bool cut = false;                 // `pixels` holds only `drawn`
    PixelRect drawn;                  // the box around the pixels that are not fully clear; empty when none are
    std::vector<std::uint8_t> alpha;  // the opacity of `drawn`'s pixels; empty when the picture is opaque
    std::vector<Sprite::Part> parts;  // what a drawing of it is split into (engine/OpaqueArea.h)
};

// Pictures decoded ahead of the loader, each on a thread of its own: the first screen's, while
// SDL, the window and the renderer start. The loader takes a file's picture from here instead of
// decoding it again; only the upload to a texture is left to the drawing thread.
class PictureDecodes {
public:
    // Starts decoding every file at once. PNG and JPEG support must be loaded (IMG_Init) first.
    explicit PictureDecodes(const std::vector<std::filesystem::path>& files);
    ~PictureDecodes();  // waits for the decodes still running and frees what was never taken
    PictureDecodes(const PictureDecodes&) = delete;
    PictureDecodes& operator=(const PictureDecodes&) = delete;

    struct Decoded {
        PreparedPicture picture;  // its pixels are the caller's to free; nullptr when `error` says why
        PictureInfo info;
        std::string error;
    };
    // The decode of `file`, waited for and handed over; nullopt when it was not among the files
    // or was taken already.
    std::optional<Decoded> Take(const std::filesystem::path& file);

private:
    std::map<std::filesystem::path, std::future<Decoded>> _pending;
};

class SdlImageLoader : public ImageLoader {
public:
    // Renders the stand-in's caption; may return nullptr (the stand-in is then a bare checker).
    using Caption = std::function<SDL_Surface*(const std::string& text)>;
    SdlImageLoader(SDL_Renderer* r, Caption caption, AssetErrorSink onError);

    // The picture; a stand-in when the file exists but cannot be shown; nullptr when it does not exist.
    SpritePtr Load(const std::filesystem::path& file) override;
    // A bundle's picture: inspected and decoded as a file is; a stand-in when it cannot be shown.
    SpritePtr LoadFromMemory(std::string_view bytes, const std::string& name) override;
    // Pictures decoded ahead, which Load takes instead of decoding their files again.
    void UseDecoded(std::unique_ptr<PictureDecodes> decodes) { _early = std::move(decodes); }
    // Frees what was decoded ahead and not asked for (once the first frame is shown).
    void DropDecoded() { _early.reset(); }

private:
    SpritePtr FromPicture(PreparedPicture pic, std::string name);
    SpritePtr StandIn(const std::filesystem::path& file, const PictureInfo& info);
    SDL_Texture* UploadOpaque(SDL_Surface* pic);

    SDL_Renderer* _r;
    Caption _caption;
    AssetErrorSink _onError;
    int _maxSide = kMaxPictureSide;
    std::uint32_t _rgbaTextureFormat = 0;  // SDL_PIXELFORMAT_UNKNOWN
    std::vector<std::uint8_t> _strip;
    std::set<std::string> _reported;
    std::unique_ptr<PictureDecodes> _early;  // files already named, so a picture asked for again is told once
};

}  // namespace qm
