// Zip archives for the bundle tests, written with libzip. Names libzip would refuse to write
// (a name given twice) are written under a stand-in of the same length and patched in the bytes
// afterwards: a zip's checksums cover the data, not the names.
#pragma once

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace qm::test {

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = true;  // kept as it is, so its bytes can be found and damaged in a test
};

// The archive's bytes. `patches`: stand-in name -> the name written in its place (same length).
inline std::string MakeZip(const std::vector<ZipEntry>& entries, const std::vector<std::pair<std::string, std::string>>& patches = {}) {
    auto file =
        std::filesystem::temp_directory_path() / ("qm-zip-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()) + ".zip");
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (i >= 0 && e.stored) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(file);
    std::string bytes = ss.str();
    for (const auto& [from, to] : patches)
        for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) bytes.replace(at, from.size(), to);
    return bytes;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

inline std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fresh empty folder under the system's temporary folder, removed with the object.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-bundle-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace qm::test
