// quillmark-bundle OUT.zip FOLDER: builds a picture bundle from the PNG and JPEG files at the top
// of FOLDER (each named by its sprite, "Card_stub.png"), checks it the way the game will, and
// prints its SHA-256 digest as a pack's "BundleSha256" wants it, followed by the file's name.
//
// Entries are written in name order, stored without compression (pictures are compressed
// already) and with a fixed time, so the same pictures always give the same bundle and digest.
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/shell/BundleDigest.h"
#include "game/shell/SpriteBundle.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillmark-bundle OUT.zip FOLDER\n";
        return 2;
    }
    const std::filesystem::path out = argv[1], folder = argv[2];
    std::error_code ec;
    std::vector<std::filesystem::path> pictures;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string why;
        if (it->is_regular_file() && !qm::BundleEntrySpriteName(it->path().filename().string(), why).empty())
            pictures.push_back(it->path());
    }
    if (ec) {
        std::cerr << "quillmark-bundle: cannot read " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    if (pictures.empty()) {
        std::cerr << "quillmark-bundle: " << folder.string() << " holds no .png or .jpg picture\n";
        return 1;
    }
    std::sort(pictures.begin(), pictures.end());
    std::filesystem::path partial = out;
    partial += ".part";
    int code = 0;
    zip_t* zip = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        std::cerr << "quillmark-bundle: cannot write " << out.string() << "\n";
        return 1;
    }
    for (const auto& p : pictures) {
        zip_source_t* src = zip_source_file(zip, p.c_str(), 0, -1);
        zip_int64_t i = src ? zip_file_add(zip, p.filename().c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            std::cerr << "quillmark-bundle: cannot add " << p.string() << ": " << zip_strerror(zip) << "\n";
            if (src) zip_source_free(src);
            zip_discard(zip);
            return 1;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(i), 315532800, 0);  // 1980-01-01, the format's first day
    }
    if (zip_close(zip) != 0) {
        std::cerr << "quillmark-bundle: cannot write " << out.string() << ": " << zip_strerror(zip) << "\n";
        zip_discard(zip);
        return 1;
    }
    std::string error;
    if (!qm::SpriteBundle::Open(partial, ~0ull, nullptr, error)) {
        std::cerr << "quillmark-bundle: the bundle would be refused: " << error << "\n";
        std::filesystem::remove(partial, ec);
        return 1;
    }
    std::filesystem::rename(partial, out, ec);
    auto digest = qm::Sha256OfFile(out, error);
    if (ec || !digest) {
        std::cerr << "quillmark-bundle: cannot write " << out.string() << "\n";
        return 1;
    }
    std::cout << *digest << "  " << out.string() << "\n";
    return 0;
}
