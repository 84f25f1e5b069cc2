/*
 * Hands the address to SDL in the browser build and to a spawned xdg-open elsewhere, keeping the
 * started process ids in a static list between calls.
 */
#include "platform/OpenAddress.h"

#include <iostream>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

extern char** environ;
#endif

namespace qm {

void OpenAddress(const std::string& address) {
#ifdef __EMSCRIPTEN__
    if (SDL_OpenURL(address.c_str()) != 0) std::cerr << "quillmark: cannot open " << address << ": " << SDL_GetError() << "\n";
#else
    static std::vector<pid_t> launched;
    // With WNOHANG, waitpid gives 0 while the child runs. Its id, once reaped, or -1 on error both
    // drop the entry.
    std::erase_if(launched, [](pid_t p) {
        int st = 0;
        return waitpid(p, &st, WNOHANG) != 0;
    });
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "quillmark: cannot start " << program << "\n";
        return;
    }
    launched.push_back(pid);
#endif
}

}  // namespace qm
