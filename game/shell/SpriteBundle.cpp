/*
 * Turns a zip archive into named pictures in two stages. Both ways of opening lead to Index, which
 * walks the directory once and maps sprite names to entry indexes; lookups then go through that
 * map and read one entry at a time. A refusal travels back as nullptr with an error text, while
 * damage found by a lookup goes to onError. The zip handle passes to the bundle only when Index
 * succeeds, so each opener discards it after a refusal. CheckBundleFile runs the same indexing
 * without a loader and drops the result.
 */
#include "game/shell/SpriteBundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "base/Text.h"
#include "game/shell/BundleDigest.h"

namespace qm {

namespace {

std::string ZipError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // Copied into a std::string before zip_error_fini, because the returned text belongs to the
    // error object.
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    // Keeps s.end() minus the suffix length inside the string.
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string BundleEntrySpriteName(std::string_view entryName, std::string& why) {
    for (char c : entryName) {
        // Directory entries in a zip end in a slash, so an archive that lists a folder is refused
        // here too.
        if (c == '/' || c == '\\') {
            why = "its name is a path";
            return {};
        }
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there, fall below 0x20 and be refused as a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            why = "its name holds a control character";
            return {};
        }
    }
    if (!entryName.empty() && entryName.front() == '.') {
        why = "its name begins with a dot";
        return {};
    }
    for (std::string_view ext : {".png", ".jpg", ".jpeg"}) {
        if (!EndsWithNoCase(entryName, ext)) continue;
        // Only the extension is cut and the rest keeps its case and its dots: "Fon.b.JPG" gives
        // "Fon.b".
        std::string_view stem = entryName.substr(0, entryName.size() - ext.size());
        if (stem.empty()) break;
        return std::string(stem);
    }
    // An empty name ends here as well, since no extension fits it.
    why = "it is no .png or .jpg picture named by its sprite";
    return {};
}

SpriteBundle::~SpriteBundle() {
    // This runs before the members are destroyed, so a bundle read from memory still has its
    // buffer while the archive is let go.
    if (_zip) zip_discard(_zip);
}

std::unique_ptr<SpriteBundle> SpriteBundle::Index(zip_t* zip, std::uint64_t maxUnpackedBytes, ImageLoader* loader, std::string& error) {
    std::unique_ptr<SpriteBundle> b(new SpriteBundle());
    b->_loader = loader;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // A negative count is an error result and is tested before the cast, which would turn it into
    // a huge number.
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxBundleEntries) {
        error = fmt::format("the bundle holds {} entries; at most {} are read", count, kMaxBundleEntries);
        return nullptr;
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The raw name: a guessed code page would turn control bytes into printable letters.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = fmt::format("entry {} of the bundle cannot be read: {}", i, zip_strerror(zip));
            return nullptr;
        }
        const std::string entry = st.name;
        std::string why;
        std::string sprite = BundleEntrySpriteName(entry, why);
        if (sprite.empty()) {
            error = fmt::format("the bundle's entry \"{}\" is refused: {}", text::EscapeControl(entry), why);
            return nullptr;
        }
        // emplace keeps the first entry and reports false for a second one of the same sprite
        // name. Names are compared with their case, so "a.png" and "A.png" are two pictures.
        if (!b->_entries.emplace(sprite, static_cast<std::uint64_t>(i)).second) {
            error = fmt::format("the bundle holds the picture \"{}\" twice (entry \"{}\")", text::EscapeControl(sprite),
                                text::EscapeControl(entry));
            return nullptr;
        }
        // Compares with the room left instead of adding first, since a huge declared size could
        // wrap the sum. With a cap of 100 and a total of 70, an entry of 30 passes and one of 31
        // is refused.
        if (st.size > maxUnpackedBytes - std::min(total, maxUnpackedBytes)) {
            error = fmt::format("the bundle unpacks to more than {} bytes (at entry \"{}\")", maxUnpackedBytes, text::EscapeControl(entry));
            return nullptr;
        }
        total += st.size;
    }
    b->_zip = zip;  // only a bundle that is taken owns the archive; the caller discards a refused one
    return b;
}

std::unique_ptr<SpriteBundle> SpriteBundle::Open(const std::filesystem::path& file, std::uint64_t maxUnpackedBytes, ImageLoader* loader,
                                                 std::string& error) {
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        error = "the bundle is no readable zip archive: " + ZipError(code);
        return nullptr;
    }
    auto b = Index(zip, maxUnpackedBytes, loader, error);
    if (!b) zip_discard(zip);
    return b;
}

std::unique_ptr<SpriteBundle> SpriteBundle::FromBytes(std::string bytes, std::uint64_t maxUnpackedBytes, ImageLoader* loader,
                                                      std::string& error) {
    // Held behind a pointer so that the characters keep their address when ownership moves into
    // the bundle; moving a short std::string itself can relocate them.
    auto holder = std::make_unique<std::string>(std::move(bytes));
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(holder->data(), holder->size(), 0, &ze);
    zip_t* zip = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!zip) {
        error = std::string("the bundle is no readable zip archive: ") + zip_error_strerror(&ze);
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and zip_discard frees it.
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    auto b = Index(zip, maxUnpackedBytes, loader, error);
    if (!b) {
        // Must come before holder goes out of scope, because the archive's source points into it.
        zip_discard(zip);
        return nullptr;
    }
    b->_bytes = std::move(holder);  // the source reads it in place
    return b;
}

// On a failed read, bytes can hold part of the picture followed by zeros, so callers must go by
// the result.
bool SpriteBundle::ReadEntry(const std::string& name, std::string& bytes, std::string& error) {
    auto it = _entries.find(name);
    if (it == _entries.end()) {
        error = "no such picture";
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(_zip, it->second, 0, &st) != 0) {
        error = zip_strerror(_zip);
        return false;
    }
    zip_file_t* f = zip_fopen_index(_zip, it->second, 0);
    if (!f) {
        error = zip_strerror(_zip);
        return false;
    }
    bytes.assign(st.size, '\0');
    std::uint64_t got = 0;
    bool ok = true;
    // zip_fread may return less than asked for, hence the loop; 0 (an early end) and a negative
    // value (an error) both fail the entry.
    while (got < st.size) {
        zip_int64_t n = zip_fread(f, bytes.data() + got, st.size - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<std::uint64_t>(n);
    }
    // One read past the end lets the archive compare the entry's checksum and length.
    char extra = 0;
    if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
    // Taken before zip_fclose, which frees the error text along with the file.
    if (!ok) error = zip_file_strerror(f);
    if (!ok && error.empty()) error = "the entry is shorter or longer than the archive says";
    zip_fclose(f);
    return ok;
}

SpritePtr SpriteBundle::Find(const std::string& name) {
    // A bundle opened without a loader finds no pictures, though ReadEntry still works on it.
    if (!_loader || !_entries.contains(name)) return nullptr;
    std::string bytes, error;
    if (!ReadEntry(name, bytes, error)) {
        // insert gives true only for a name's first failure; later lookups read the entry again
        // but stay silent. The name is recorded even while onError is unset.
        if (_reported.insert(name).second && onError) onError(fmt::format("the bundle's picture {} is damaged: {}", name, error));
        return nullptr;
    }
    return _loader->LoadFromMemory(bytes, name);
}

std::vector<std::string> SpriteBundle::Names() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& [name, index] : _entries) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

FileCheck CheckBundleFile(const std::filesystem::path& file, const std::string& sha256, std::uint64_t maxUnpackedBytes) {
    if (!sha256.empty()) {
        std::string error;
        auto digest = Sha256OfFile(file, error);
        // A file that cannot be hashed counts as a disk error, not as a bad bundle.
        if (!digest) return {WebFailure::DiskError, {}, error};
        std::string want = sha256;
        // Lets the pack write its digest in upper-case hex: "AB12" is compared as "ab12".
        std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (*digest != want)
            return {
                WebFailure::DigestMismatch, {}, fmt::format("the bundle's SHA-256 digest is {}, not the {} the pack names", *digest, want)};
    }
    std::string error;
    // The opened bundle is a temporary, so its archive is closed again within this statement.
    if (!SpriteBundle::Open(file, maxUnpackedBytes, nullptr, error)) return {WebFailure::BadFile, {}, error};
    return {};
}

}  // namespace qm
