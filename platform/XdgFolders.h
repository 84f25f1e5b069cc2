// The folders a game keeps its files in, by the XDG base directory rules: the preferences under
// $XDG_DATA_HOME (else ~/.local/share), the downloaded pictures under $XDG_CACHE_HOME (else
// ~/.cache), each in quillmark/<game short name>/. A relative XDG variable is invalid and ignored;
// without HOME the user database's home folder is taken.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qm {

using GetEnv = std::function<const char*(const char*)>;

// `name` as one folder name: separators and control characters become "_", and an empty, "." or
// ".." name becomes "default", so a pack's short name never leads elsewhere.
std::string SafeFolderName(std::string_view name);
// <$variable or ~/homeFallback>/quillmark/<SafeFolderName(gameShortName)>
std::filesystem::path XdgGameFolder(const char* variable, const char* homeFallback, std::string_view gameShortName, const GetEnv& getenv);

}  // namespace qm
