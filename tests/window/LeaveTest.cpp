// A played window ends at once, without SDL's and the scene's teardown, however the player leaves
// it: the main menu's Exit, the window's close button, or SIGTERM from the system. Each time the
// game was saved in slot 1 just before, and the next start must read that save back whole.
//
// The real program is started; an input script makes the save and, where the menu is the way
// out, leaves by it. Needs an X display: scripts/test.sh runs this under Xvfb. Without one the
// test is skipped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSceneSetup.h"
#include "engine/Headless.h"
#include "platform/prefs/SqlitePrefsStore.h"

// Last: the X headers define macros (None, Success, Status...) that the game's headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The top-level windows of process `pid` (_NET_WM_PID) under `w`.
void WindowsOf(Display* d, Window w, long pid, std::vector<Window>& out) {
    Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data) {
        if (count == 1 && *reinterpret_cast<long*>(data) == pid) out.push_back(w);
        XFree(data);
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) WindowsOf(d, children[i], pid, out);
    if (children) XFree(children);
}

// What a window manager sends when the player clicks a window's close button.
bool CloseWindowsOf(Display* d, pid_t pid) {
    std::vector<Window> windows;
    WindowsOf(d, DefaultRootWindow(d), pid, windows);
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    for (Window w : windows) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(del);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    }
    XFlush(d);
    return !windows.empty();
}

enum class Leave { MenuExit, CloseButton, Terminate };

TEST(Leave, ASaveMadeJustBeforeLeavingReadsBackWhole) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X display";
    const fs::path dir = fs::temp_directory_path() / ("qm-leave-" + std::to_string(::getpid()));
    for (Leave leave : {Leave::MenuExit, Leave::CloseButton, Leave::Terminate}) {
        SCOPED_TRACE(static_cast<int>(leave));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path prefs = dir / "prefs.sqlite3", script = dir / "save.txt", saved = dir / "saved.png";
        {
            std::ofstream s(script);
            s << "frames 5\nclick-node PlayButton\nwait 3\nkey Escape\nwait 0.5\nclick-node SaveButton\nwait 0.3\n"
                 "click-node Slot1\nwait 0.3\n";
            // Out through the pause menu to the main menu, and out of the game from there.
            if (leave == Leave::MenuExit) s << "click-node ExitButton\nwait 1.5\nclick-node ExitBtn\nwait 5\n";
            s << "screenshot saved\nwait 100\n";  // the picture tells the test the save is made
        }
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<std::string> args{QM_QUILLMARK,
                                          std::string(QM_SOURCE_DIR) + "/games/demo",
                                          "--windowed",
                                          "--seed",
                                          "1",
                                          "--lang",
                                          "en_US",
                                          "--prefs",
                                          prefs.string(),
                                          "--script",
                                          script.string(),
                                          "--screenshots",
                                          dir.string()};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(QM_QUILLMARK, argv.data());
            ::_exit(121);
        }
        int status = 0;
        pid_t done = 0;
        auto wait = [&](std::chrono::seconds limit, const std::function<bool()>& until) {
            auto deadline = std::chrono::steady_clock::now() + limit;
            while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && !until() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        };
        if (leave != Leave::MenuExit) {
            wait(std::chrono::seconds(60), [&] { return fs::exists(saved); });
            ASSERT_EQ(done, 0) << "the game ended before it was told to";
            ASSERT_TRUE(fs::exists(saved)) << "the script never reached its save";
            if (leave == Leave::CloseButton)
                EXPECT_TRUE(CloseWindowsOf(display, pid));
            else
                ::kill(pid, SIGTERM);
        }
        wait(std::chrono::seconds(60), [] { return false; });
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "the game did not end";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), leave == Leave::Terminate ? 128 + SIGTERM : 0);
        // The menu's way out never reaches the screenshot: the game has ended before.
        if (leave == Leave::MenuExit) {
            EXPECT_FALSE(fs::exists(saved));
        }

        // The next start finds the save whole.
        FixedTextMeasure measure;
        MemoryImageLoader images;
        FakeAudioDevice audio;
        app::GameSceneOptions o;
        o.pack = std::string(QM_SOURCE_DIR) + "/games/demo";
        o.seed = 1;
        std::string error;
        o.openPrefs = [&](const SaveLoadScript&) -> std::unique_ptr<PrefsStore> { return SqlitePrefsStore::Open(prefs, error); };
        app::GameSceneServices s;
        s.textMeasure = &measure;
        s.images = &images;
        s.audio = &audio;
        auto scene = app::BuildGameScene(o, s);
        ASSERT_TRUE(error.empty()) << error;
        std::string why;
        EXPECT_EQ(scene->game->storage.SaveStateOf(SaveKind::Game, 1, &why), SaveState::Stored) << why;
    }
    XCloseDisplay(display);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
