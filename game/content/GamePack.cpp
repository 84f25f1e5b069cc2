#include "game/content/GamePack.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.Error("cannot open the file", displayName);
        return std::nullopt;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
    }
    if (!in && !in.eof()) {
        log.Error("cannot read the file", displayName);
        return std::nullopt;
    }
    return text;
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
