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
#include <memory>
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

// Pictures decoded ahead, each on a thread of its own, while the window and the renderer are made:
// the first screen's backgrounds cost more to decode than anything else at start-up. The loader
// takes a picture from here instead of decoding it when it is asked for it; pictures nobody asks
// for are freed with the object. Decoding needs no renderer, so this may start before SDL does.
class PicturePrefetch {
public:
    explicit PicturePrefetch(const std::vector<std::filesystem::path>& files);
    ~PicturePrefetch();  // waits for the decodes still running
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The decoded picture of `file` (nullptr and `error` when it would not decode), once; false
    // when it was not prefetched or was taken already.
    bool Take(const std::filesystem::path& file, SDL_Surface*& picture, PictureInfo& info, std::string& error);

private:
    struct Decoded {
        SDL_Surface* picture = nullptr;
        PictureInfo info;
        std::string error;
    };
    std::vector<std::pair<std::filesystem::path, std::future<Decoded>>> _pending;
};

class SdlImageLoader : public ImageLoader {
public:
    // Renders the stand-in's caption; may return nullptr (the stand-in is then a bare checker).
    using Caption = std::function<SDL_Surface*(const std::string& text)>;
    SdlImageLoader(SDL_Renderer* r, Caption caption, AssetErrorSink onError);

    // The picture; a stand-in when the file exists but cannot be shown; nullptr when it does not exist.
    SpritePtr Load(const std::filesystem::path& file) override;
    // Pictures decoded ahead are taken from `prefetch` (none: every picture is decoded when asked).
    void UsePrefetch(std::shared_ptr<PicturePrefetch> prefetch) { _prefetch = std::move(prefetch); }

private:
    SpritePtr FromSurface(SDL_Surface* pic, std::string name);
    SpritePtr StandIn(const std::filesystem::path& file, const PictureInfo& info);
    SDL_Texture* UploadOpaque(SDL_Surface* pic);
    SDL_Texture* TextureOfVisible(SDL_Surface* rgba, Sprite& s);

    SDL_Renderer* _r;
    Caption _caption;
    AssetErrorSink _onError;
    int _maxSide = kMaxPictureSide;
    std::uint32_t _rgbaTextureFormat = 0;  // SDL_PIXELFORMAT_UNKNOWN
    std::vector<std::uint8_t> _strip;
    std::set<std::string> _reported;
    std::shared_ptr<PicturePrefetch> _prefetch;  // files already named, so a picture asked for again is told once
};

}  // namespace qm
