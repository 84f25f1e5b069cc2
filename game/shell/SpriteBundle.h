// SpriteBundle: a downloaded bundle of pictures, the sprite lookup's second source. A bundle is a
// zip archive of PNG and JPEG files named by sprite name ("Card_stub.png", "Fon_3_en_US.jpg"),
// all at its top level, read with libzip. Opening reads only the archive's directory and checks
// it; a picture is read and decoded when it is first looked up (the scene root caches it).
//
// Nothing in a bundle is trusted: an archive is refused whole when an entry's name is a path
// (a "/" or "\\", a leading "." as in ".."), a control character, no picture file name, or a
// sprite name given twice (also as "a.png" and "a.jpg"), when it holds more entries than
// kMaxBundleEntries, or when its entries would unpack to more than the cap. Nothing is ever
// extracted to disk, so no entry can write anywhere. A picture that turns out damaged when read
// (a checksum that fails) is reported once and looked up as missing.
//
// The bundle owns its open archive; the image loader is borrowed and must outlive it. Find runs on
// the thread that draws; CheckBundleFile opens its own archive and may run on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Render.h"
#include "engine/services/WebClient.h"
#include "game/shell/GameCanvas.h"

typedef struct zip zip_t;

namespace qm {

constexpr std::size_t kMaxBundleEntries = 100000;

class SpriteBundle : public SpriteSource {
public:
    using ErrorSink = std::function<void(const std::string& message)>;
    ~SpriteBundle() override;

    // The bundle in `file`, checked; nullptr and `error` (naming the entry) when refused.
    static std::unique_ptr<SpriteBundle> Open(const std::filesystem::path& file, std::uint64_t maxUnpackedBytes, ImageLoader* loader,
                                              std::string& error);
    // The same from bytes in memory (the bundle keeps them).
    static std::unique_ptr<SpriteBundle> FromBytes(std::string bytes, std::uint64_t maxUnpackedBytes, ImageLoader* loader,
                                                   std::string& error);

    // The picture of a sprite name, decoded now; nullptr when the bundle lacks it or it is damaged.
    SpritePtr Find(const std::string& name) override;
    bool Has(const std::string& name) override { return _loader && _entries.contains(name); }
    // The entry's bytes, checked against its checksum; false (and `error`) when it cannot be read.
    bool ReadEntry(const std::string& name, std::string& bytes, std::string& error);
    // The sprite names the bundle holds, sorted.
    std::vector<std::string> Names() const;

    ErrorSink onError;  // told once per damaged picture

private:
    SpriteBundle() = default;
    static std::unique_ptr<SpriteBundle> Index(zip_t* zip, std::uint64_t maxUnpackedBytes, ImageLoader* loader, std::string& error);
    zip_t* _zip = nullptr;
    std::unique_ptr<std::string> _bytes;  // the archive itself, for a bundle read from memory
    ImageLoader* _loader = nullptr;
    std::unordered_map<std::string, std::uint64_t> _entries;  // sprite name -> entry index
    std::set<std::string> _reported;
};

// The sprite name an entry's name gives ("Card_stub.png" -> "Card_stub"), or "" and `why` when
// the entry is refused.
std::string BundleEntrySpriteName(std::string_view entryName, std::string& why);

// The download's check before a bundle is put in the cache: the digest when the pack gives one
// (`sha256` empty: none), then the archive as Open checks it.
FileCheck CheckBundleFile(const std::filesystem::path& file, const std::string& sha256, std::uint64_t maxUnpackedBytes);

}  // namespace qm
