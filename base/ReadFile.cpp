/*
 * Opens files through the POSIX calls and refuses whatever is not a regular file, giving the
 * reason as a short phrase. The yes-or-no check and the full read both open through
 * OpenRegularFile, so they refuse the same things in the same words. A descriptor leaves this code
 * only when OpenRegularFile succeeds; every other path closes it before returning.
 */
#include "base/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace qm {

namespace {

std::string Why(int error) {
    switch (error) {
        case ENOENT:
            return "it does not exist";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOTDIR:
            return "a part of its path is not a folder";
        case EISDIR:
            return "it is a folder, not a file";
        case ELOOP:
            return "its symbolic links form a loop";
        default:
            return std::strerror(error);
    }
}

// Rounds up, so a small bound does not print as 0 MB: 1 byte gives 1 MB, and 1048577 bytes give 2
// MB.
std::string Megabytes(std::uint64_t bytes) { return fmt::format("{} MB", (bytes + (1 << 20) - 1) >> 20); }

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, std::uint64_t& size, std::string& why) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer. It does not
    // change how a regular file reads.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = Why(errno);
        return -1;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so type and size belong to the file that will be
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // The reason is taken before close, which may change errno.
        why = Why(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file (a device, a pipe or a socket)";
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

bool CanReadFile(const std::filesystem::path& path, std::string& why) {
    std::uint64_t size = 0;
    int fd = OpenRegularFile(path, size, why);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& why, std::uint64_t maxBytes) {
    std::uint64_t size = 0;
    int fd = OpenRegularFile(path, size, why);
    if (fd < 0) return std::nullopt;
    if (size > maxBytes) {
        why = fmt::format("it is larger than {}", Megabytes(maxBytes));
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (true) {
        // The file may have grown since it was measured: read on to its end, within the bound.
        if (done == text.size()) {
            // The buffer is full and may not grow. A one-byte read tells a file of exactly
            // maxBytes, which is accepted, from a longer one.
            if (text.size() >= maxBytes) {
                char probe;
                ssize_t n = ::read(fd, &probe, 1);
                if (n == 0) break;
                if (n < 0 && errno == EINTR) continue;
                why = n < 0 ? Why(errno) : fmt::format("it is larger than {}", Megabytes(maxBytes));
                ::close(fd);
                return std::nullopt;
            }
            // Adds at least one byte here, so the read below never asks for zero bytes and takes
            // the 0 it gets for the end of the file.
            text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, text.size() + 65536)));
        }
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = Why(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unread tail left by the last growth, or by a file that shrank.
    text.resize(done);
    return text;
}

}  // namespace qm
