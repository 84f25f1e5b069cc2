#include "game/content/GamePack.h"

#include <fmt/format.h>

#include "base/ReadFile.h"

namespace qm {

GamePack GamePack::Open(const std::filesystem::path& root, Log& log) {
    GamePack pack;
    pack.Root = root;
    auto file = root / FileName;
    std::string name = file.string();
    auto text = ReadTextFile(file, name, log);
    if (!text) return pack;
    try {
        auto json = nlohmann::json::parse(*text);
        if (!json.is_object()) {
            log.Error("the pack settings must be one JSON object", name);
            return pack;
        }
        pack.Json = std::move(json);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based; turn it into a row and column an editor shows.
        int row = 1, col = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text->size(); ++i) {
            if ((*text)[i] == '\n') ++row, col = 1;
            else ++col;
        }
        log.Error(fmt::format("invalid JSON: {}", e.what()), name, row, col);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e999) and similar: not a parse error, still bad input.
        log.Error(fmt::format("invalid JSON: {}", e.what()), name);
    }
    return pack;
}

const nlohmann::json& GamePack::Section(const std::string& component) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = Json.find(component);
    if (it == Json.end() || !it->is_object()) return empty;
    return *it;
}

std::string GamePack::DisplayName(const std::filesystem::path& file) const {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, Root, ec);
    return (ec || rel.empty()) ? file.string() : rel.generic_string();
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, const std::string& displayName, Log& log) {
    std::string why;
    auto text = ReadWholeFile(file, why);
    if (!text) log.Error("cannot open the file: " + why, displayName);
    return text;
}

std::optional<std::filesystem::path> GamePack::ResolveSetting(const std::string& relative, const std::string& key, Log& log) const {
    namespace fs = std::filesystem;
    // Symbolic links are followed on both sides, so a link inside the pack to a file elsewhere
    // leaves it too; weakly_canonical also copes with a file that does not exist yet (the read
    // reports that one).
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(Root, ec), ec);
    fs::path full = ec ? fs::path() : fs::weakly_canonical(fs::absolute(Root / relative, ec), ec);
    bool inside = !ec && !relative.empty() && !fs::path(relative).is_absolute();
    if (inside) {
        auto r = root.begin(), f = full.begin();
        for (; r != root.end() && !r->empty(); ++r, ++f)
            if (f == full.end() || *f != *r) break;
        // The root's own trailing "" component (from a trailing slash) matches anything.
        inside = r == root.end() || r->empty();
        inside = inside && f != full.end();
    }
    if (!inside) {
        log.Error(fmt::format("{} \"{}\" must name a file inside the pack folder", key, relative), FileName);
        return std::nullopt;
    }
    return Root / relative;
}

namespace {

template <class T, class Check>
void ReadTyped(const nlohmann::json& section, const char* component, const char* key, T& value, Log& log,
               Check isType, const char* typeName) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!isType(*it)) {
        log.Error(fmt::format("{}.{} must be {}; the default is kept", component, key, typeName), GamePack::FileName);
        return;
    }
    value = it->template get<T>();
}

}  // namespace

void ReadSetting(const nlohmann::json& s, const char* c, const char* k, bool& v, Log& log) {
    ReadTyped(s, c, k, v, log, [](const nlohmann::json& j) { return j.is_boolean(); }, "true or false");
}
void ReadSetting(const nlohmann::json& s, const char* c, const char* k, int& v, Log& log) {
    ReadTyped(s, c, k, v, log, [](const nlohmann::json& j) { return j.is_number_integer(); }, "an integer");
}
void ReadSetting(const nlohmann::json& s, const char* c, const char* k, float& v, Log& log) {
    ReadTyped(s, c, k, v, log, [](const nlohmann::json& j) { return j.is_number(); }, "a number");
}
void ReadSetting(const nlohmann::json& s, const char* c, const char* k, std::string& v, Log& log) {
    ReadTyped(s, c, k, v, log, [](const nlohmann::json& j) { return j.is_string(); }, "a string");
}

}  // namespace qm
