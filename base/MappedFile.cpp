/*
 * Maps a regular file read-only, and gives pages back to the system on request while the mapping
 * itself lasts as long as the object.
 */
#include "base/MappedFile.h"

#include "base/ReadFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm {

MappedFile::~MappedFile() {
    if (_data && _size) munmap(const_cast<char*>(_data), _size);
}

bool MappedFile::Open(const std::string& path, std::string* error) {
    std::string why;
    std::uint64_t size = 0;
    int fd = OpenRegularFile(path, size, why);
    if (fd < 0) {
        if (error) *error = why;
        return false;
    }
    _size = static_cast<std::size_t>(size);
    // mmap refuses a length of zero, so an empty file skips it and succeeds with _data still null.
    if (_size > 0) {
        void* p = mmap(nullptr, _size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            if (error) *error = std::strerror(errno);
            ::close(fd);
            _size = 0;
            return false;
        }
        madvise(p, _size, MADV_SEQUENTIAL);
        _data = static_cast<const char*>(p);
    }
    ::close(fd);
    return true;
}

void MappedFile::Release(std::size_t from, std::size_t to) {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (!_data) return;
    // The start rounds up and the end down, sparing pages that are only partly in range: with
    // 4096-byte pages, 5000 to 13000 drops 8192 to 12288.
    std::size_t begin = (from + page - 1) / page * page;
    std::size_t end = to >= _size ? _size : to / page * page;
    if (end <= begin) return;
    madvise(const_cast<char*>(_data) + begin, end - begin, MADV_DONTNEED);
}

}  // namespace qm
