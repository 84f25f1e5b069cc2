// Reading a whole file, checked: every file the program reads (settings, tables, maps, input
// scripts, save exports) goes through here, so a folder, a device, a pipe, an unreadable or an
// oversized file is refused with the same kind of message as a missing one, instead of each reader
// meeting it in its own way (a folder read through a stream reports a size of 2^63 and the
// buffer sized from it fails to allocate; a pipe blocks the open until someone writes).
//
// The messages say why in a few words, for "cannot open the file: <why>" next to the file's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// The largest file read whole into memory. Bigger content tables are mapped (MappedFile).
constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;

// Opens `path` for reading if it is a readable regular file (following symlinks) and sets `size`;
// otherwise returns -1 with `why` set ("it does not exist", "it is a folder, not a file", ...). A
// pipe is never waited on. The caller closes the descriptor.
int OpenRegularFile(const std::filesystem::path& path, std::uint64_t& size, std::string& why);

// Whether `path` could be read now; `why` as above when not.
bool CanReadFile(const std::filesystem::path& path, std::string& why);

// The whole file, or nullopt with `why` set; a file over `maxBytes` is refused unread.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& why, std::uint64_t maxBytes = kMaxReadBytes);

}  // namespace qm
