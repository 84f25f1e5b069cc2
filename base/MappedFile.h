// A read-only memory map of a whole file, for reading big content tables without copying them.
//
// The loader walks a table once from front to back; Release tells the kernel that
// the pages behind the cursor are no longer needed (Release), so a big table never sits in memory whole
// while its records are being built. Owned by whoever reads the file; not thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the file; false (with `error` set to why, as ReadFile.h words it) when it is not a
    // readable regular file or cannot be mapped. An empty file maps to an empty view.
    bool Open(const std::string& path, std::string* error);
    std::string_view Text() const { return {_data, _size}; }
    // Drops the pages of [from, to) from memory (they are read again if touched); `to` past the
    // end means up to the end. Only whole pages inside the range are dropped.
    void Release(std::size_t from, std::size_t to);

private:
    const char* _data = nullptr;
    std::size_t _size = 0;
};

}  // namespace qm
