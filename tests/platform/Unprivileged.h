// Runs a piece of a test as an unprivileged user, so that file permissions bind even when the
// tests run as root (as in the project's containers): as root, the piece runs in a child process
// that has dropped to user and group 65534 ("nobody"); otherwise it runs in place. The piece
// returns a text for the test to check, since assertions in a child would be lost.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace qm::testing {

inline std::string RunUnprivileged(const std::function<std::string()>& piece) {
    if (::geteuid() != 0) return piece();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string text = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? piece() : std::string("cannot drop to nobody");
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = ::write(pipeFds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

}  // namespace qm::testing
