/*
 * Turns an address and version into file names in one folder and does the file work on them. Stem
 * is the part shared by every version of an address, and the lookups and removals build on it.
 * Prepare alone makes the folder, so it comes before any write.
 */
#include "game/shell/BundleCache.h"

#include <vector>

#include <fmt/format.h>

#include "game/shell/BundleDigest.h"

namespace qm {

bool BundleCache::Prepare(std::string& error) const {
    // With an empty folder, BundleFile would give a bare name, relative to the working directory.
    if (_folder.empty()) {
        error = "the game has no cache folder";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec || !std::filesystem::is_directory(_folder, ec)) {
        error = fmt::format("the cache folder {} cannot be made: {}", _folder.string(), ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

std::string BundleCache::Stem(const std::string& url) const { return "bundle-" + Sha256Hex(url).substr(0, 16) + "-v"; }

std::filesystem::path BundleCache::BundleFile(const std::string& url, std::uint32_t version) const {
    return _folder / (Stem(url) + std::to_string(version) + ".zip");
}

std::filesystem::path BundleCache::PartFile(const std::string& url, std::uint32_t version) const {
    auto f = BundleFile(url, version);
    f += ".part";
    return f;
}

bool BundleCache::Has(const std::string& url, std::uint32_t version) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(BundleFile(url, version), ec);
}

void BundleCache::RemoveOtherVersions(const std::string& url, std::uint32_t version) const {
    const std::string stem = Stem(url);
    const std::string keep = BundleFile(url, version).filename().string(), keepPart = PartFile(url, version).filename().string();
    std::error_code ec;
    // Names are gathered first and removed after the walk, since it is unspecified whether a
    // directory iterator notices entries removed under it.
    std::vector<std::filesystem::path> old;
    for (auto it = std::filesystem::directory_iterator(_folder, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Whole names are compared, so keeping version 3 spares "-v3.zip" and "-v3.zip.part" but
        // not "-v30.zip".
        if (name.rfind(stem, 0) == 0 && name != keep && name != keepPart) old.push_back(it->path());
    }
    for (const auto& f : old) std::filesystem::remove(f, ec);
}

void BundleCache::Remove(const std::string& url, std::uint32_t version) const {
    // Removing a file that is not there is no error, so either one may be absent.
    std::error_code ec;
    std::filesystem::remove(BundleFile(url, version), ec);
    std::filesystem::remove(PartFile(url, version), ec);
}

}  // namespace qm
