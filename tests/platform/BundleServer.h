// Starts tests/bundle_server.py on 127.0.0.1 for one test: it serves `file` and stops when the
// object goes (its standard input closes) or, at the latest, after its own lifetime.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qm::test {

class BundleServer {
public:
    // port 0: any free port.
    explicit BundleServer(const std::filesystem::path& file, int port = 0) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            std::string script = std::string(QM_SOURCE_DIR) + "/tests/bundle_server.py";
            std::string portText = std::to_string(port);
            ::execlp("python3", "python3", script.c_str(), "--file", file.c_str(), "--port", portText.c_str(), "--lifetime", "300",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _stdin = in[1];
        FILE* f = ::fdopen(out[0], "r");
        if (f && std::fscanf(f, "%d", &_port) != 1) _port = 0;
        if (f) std::fclose(f);
    }
    ~BundleServer() {
        if (_stdin >= 0) ::close(_stdin);
        if (_pid > 0) {
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
    }
    int port() const { return _port; }
    std::string Url(const std::string& route) const { return "http://127.0.0.1:" + std::to_string(_port) + route; }

private:
    pid_t _pid = -1;
    int _stdin = -1;
    int _port = 0;
};

// A port nothing listens on now: taken from the system and let go at once.
inline int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

}  // namespace qm::test
