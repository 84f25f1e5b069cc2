// BundleCache: the download cache of a game's picture bundle, one folder per game
// ($XDG_CACHE_HOME/quillmark/<game>/, chosen by the platform). It keeps one copy per address and
// version: "bundle-<address digest>-v<version>.zip", where the address digest is the first 16
// hexadecimal digits of the address's SHA-256, so an address never becomes a path. A download
// is written beside it as the same name + ".part" and renamed only once whole and checked, so an
// interrupted download never leaves a file that looks like a bundle; the ".part" is what a later
// attempt resumes.
//
// A value type over a folder; it owns no file. Every operation reports failure instead of
// throwing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

class BundleCache {
public:
    BundleCache() = default;
    explicit BundleCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return _folder; }
    // Makes the folder when it is missing; false (and `error`) when it cannot be used.
    bool Prepare(std::string& error) const;

    std::filesystem::path BundleFile(const std::string& url, std::uint32_t version) const;
    std::filesystem::path PartFile(const std::string& url, std::uint32_t version) const;
    // Whether the copy of this address and version is there.
    bool Has(const std::string& url, std::uint32_t version) const;
    // Removes this address's copies and partial downloads of every other version.
    void RemoveOtherVersions(const std::string& url, std::uint32_t version) const;
    // Removes this address and version's copy and its partial download.
    void Remove(const std::string& url, std::uint32_t version) const;

private:
    std::string Stem(const std::string& url) const;
    std::filesystem::path _folder;
};

}  // namespace qm
