/*
 * Sends synthetic pointer, button and key events over an X connection that stays open for the
 * object's lifetime. The constructor records a failure instead of throwing, so problem() must be
 * empty before input is sent. Events may wait in Xlib's buffer until Flush.
 */
#include "tests/window/XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace qm::test {

namespace {
Display* D(void* d) { return static_cast<Display*>(d); }
}  // namespace

XTestInput::XTestInput() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        _problem = "no X display";
        return;
    }
    _display = XOpenDisplay(nullptr);
    if (!_display) {
        _problem = std::string("cannot open X display ") + name;
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    // The display stays open after this failure, so the destructor still closes it.
    if (!XTestQueryExtension(D(_display), &event, &error, &major, &minor)) _problem = "the X server has no XTest";
}

XTestInput::~XTestInput() {
    if (_display) XCloseDisplay(D(_display));
}

void XTestInput::MoveTo(int x, int y) { XTestFakeMotionEvent(D(_display), -1, x, y, 0); }
void XTestInput::Button(int button, bool down) { XTestFakeButtonEvent(D(_display), static_cast<unsigned>(button), down, 0); }
void XTestInput::Key(const char* key, bool down) {
    KeyCode code = XKeysymToKeycode(D(_display), XStringToKeysym(key));
    XTestFakeKeyEvent(D(_display), code, down, 0);
}
void XTestInput::Flush() { XFlush(D(_display)); }

}  // namespace qm::test
