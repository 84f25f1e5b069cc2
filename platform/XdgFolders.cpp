/*
 * Builds a game's folder path from an XDG variable or the home folder, with the game's name
 * reduced to a single path component.
 */
#include "platform/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

namespace qm {

std::string SafeFolderName(std::string_view name) {
    std::string out;
    // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
    // count as control characters.
    for (char c : name) out += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    if (out.empty() || out == "." || out == "..") out = "default";
    return out;
}

std::filesystem::path XdgGameFolder(const char* variable, const char* homeFallback, std::string_view gameShortName, const GetEnv& getenv) {
    std::filesystem::path base;
    if (const char* xdg = getenv(variable); xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = getenv("HOME");
        std::string homeDir = home && *home ? home : "";
        if (homeDir.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
        }
        // With no home found, the path is relative to the current directory.
        base = std::filesystem::path(homeDir.empty() ? "." : homeDir) / homeFallback;
    }
    return base / "quillmark" / SafeFolderName(gameShortName);
}

}  // namespace qm
