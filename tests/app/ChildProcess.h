// What the tests that start `quillmark` as a process of its own share: the child's set-up after
// fork (output into files, SDL's dummy video and audio drivers, so no window or sound device is
// needed) and reading back what it wrote.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qm::test {

// In the forked child, before it runs or executes the program.
inline void PrepareChild(const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace qm::test
