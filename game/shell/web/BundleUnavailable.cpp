// The browser build's picture bundle: it has no network client to fetch a bundle with, nor libzip
// and libcrypto to read and check one, so every bundle is refused with the reason, and a pack that
// downloads its pictures stays on its loading panel, saying so, instead of failing to start.
#include "game/shell/BundleDigest.h"
#include "game/shell/SpriteBundle.h"

namespace qm {

namespace {
constexpr const char* kUnavailable = "picture bundles are not read in the browser build";
}

std::string Sha256Hex(std::string_view) { return {}; }

std::optional<std::string> Sha256OfFile(const std::filesystem::path&, std::string& error) {
    error = kUnavailable;
    return std::nullopt;
}

SpriteBundle::~SpriteBundle() = default;

std::unique_ptr<SpriteBundle> SpriteBundle::Open(const std::filesystem::path&, std::uint64_t, ImageLoader*, std::string& error) {
    error = kUnavailable;
    return nullptr;
}

std::unique_ptr<SpriteBundle> SpriteBundle::FromBytes(std::string, std::uint64_t, ImageLoader*, std::string& error) {
    error = kUnavailable;
    return nullptr;
}

SpritePtr SpriteBundle::Find(const std::string&) { return nullptr; }

bool SpriteBundle::ReadEntry(const std::string&, std::string&, std::string& error) {
    error = kUnavailable;
    return false;
}

std::vector<std::string> SpriteBundle::Names() const { return {}; }

FileCheck CheckBundleFile(const std::filesystem::path&, const std::string&, std::uint64_t) { return {WebFailure::BadFile, {}, kUnavailable}; }

}  // namespace qm
