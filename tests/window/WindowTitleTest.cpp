// The game's window on an X display is titled with the game's name in the player's language, as
// a window manager and a task bar show it: the real program is started and its window is looked
// up on the display by its _NET_WM_NAME.
//
// Needs an X display: scripts/test.sh runs this under Xvfb. Without one the test is skipped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Every window title (_NET_WM_NAME, else WM_NAME) under `w`.
void Titles(Display* d, Window w, std::vector<std::string>& out) {
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data) {
        out.emplace_back(reinterpret_cast<char*>(data), count);
        XFree(data);
    } else if (char* name = nullptr; XFetchName(d, w, &name) && name) {
        out.emplace_back(name);
        XFree(name);
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) Titles(d, children[i], out);
    if (children) XFree(children);
}

TEST(WindowTitle, IsTheGamesNameInThePlayersLanguage) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X display";
    const fs::path dir = fs::temp_directory_path() / ("qm-window-title-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (auto [lang, name] : {std::pair{"de_DE", "Der Glutweg"}, std::pair{"ru_RU", "Дорога огня"}}) {
        SCOPED_TRACE(lang);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string prefs = (dir / "prefs.sqlite3").string(), pack = std::string(QM_SOURCE_DIR) + "/games/demo";
            std::vector<std::string> args{QM_QUILLMARK, pack, "--windowed", "--lang", lang, "--prefs", prefs, "--quit-after-frames", "1200"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(QM_QUILLMARK, argv.data());
            ::_exit(121);
        }
        bool found = false;
        std::vector<std::string> seen;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool ended = false;
        while (!found && !ended && std::chrono::steady_clock::now() < deadline) {
            ended = ::waitpid(pid, nullptr, WNOHANG) == pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            seen.clear();
            Titles(display, DefaultRootWindow(display), seen);
            for (const auto& t : seen) found = found || t == name;
        }
        if (!ended) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        EXPECT_FALSE(ended) << "the program ended before its window was found";
        std::string all;
        for (const auto& t : seen) all += "'" + t + "' ";
        EXPECT_TRUE(found) << "window titles on the display: " << all;
    }
    XCloseDisplay(display);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
