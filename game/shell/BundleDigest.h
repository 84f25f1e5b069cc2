// SHA-256 digests of downloaded bundles, written as 64 lower-case hexadecimal digits, through
// OpenSSL's libcrypto (EVP). A pack may name its bundle's digest beside the address; the download
// is then refused unless the file has exactly that digest.
#pragma once

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

std::string Sha256Hex(std::string_view bytes);
// The digest of a file's contents, read in pieces; none (and `error`) when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file, std::string& error);
// Whether `text` is a digest as packs write it: 64 hexadecimal digits, either case.
inline bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace qm
