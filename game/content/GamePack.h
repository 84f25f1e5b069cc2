// A game pack on disk: games/<pack>/game.json plus the files it names.
//
// game.json holds one object per component that has settings, named after the component
// ("LangSystem", "GameController", "SaveLoadScript", ...), with the components' own field names as
// keys. Every setting a pack leaves out keeps the component's default. This module only reads the
// JSON and resolves paths; each component takes its settings from its own section.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace qm {

struct GamePack {
    std::filesystem::path Root;  // the pack folder
    nlohmann::json Json = nlohmann::json::object();

    // Reads <root>/game.json. Errors (missing file, bad JSON, not an object) go to the log and give
    // a pack with an empty configuration, so the caller still gets every default.
    static GamePack Open(const std::filesystem::path& root, Log& log);

    // The component's settings object, or an empty object.
    const nlohmann::json& Section(const std::string& component) const;
    // A path from the pack, relative to its root.
    std::filesystem::path Resolve(const std::string& relative) const { return Root / relative; }
    // A path that a setting of game.json names: nullopt, with an error naming game.json and
    // `key` ("LangSystem.CardsFile"), when it is empty, absolute or leads out of the pack folder
    // (through "..", or a symbolic link to a place outside it). A pack never reads files beside it.
    std::optional<std::filesystem::path> ResolveSetting(const std::string& relative, const std::string& key, Log& log) const;
    std::string DisplayName(const std::filesystem::path& file) const;

    static constexpr const char* FileName = "game.json";
};

// Reads a whole file as bytes. Returns nullopt (and logs "cannot open the file: <why>" naming the
// file) when it is missing, a folder, a device, unreadable or too big (see base/ReadFile.h).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, const std::string& displayName, Log& log);

// Typed setting readers: a missing key keeps `value`; a key of the wrong type logs an error
// naming the component and the key, and also keeps `value`.
void ReadSetting(const nlohmann::json& section, const char* component, const char* key, bool& value, Log& log);
void ReadSetting(const nlohmann::json& section, const char* component, const char* key, int& value, Log& log);
void ReadSetting(const nlohmann::json& section, const char* component, const char* key, float& value, Log& log);
void ReadSetting(const nlohmann::json& section, const char* component, const char* key, std::string& value, Log& log);

}  // namespace qm
