// Real X input for the window tests, through the XTest extension. Kept apart from the tests
// because the X headers define macros (None, True, Status...) that clash with everything else.
#pragma once

#include <string>

namespace qm::test {

class XTestInput {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Empty when the display opened and has XTest; otherwise why not.
    const std::string& problem() const { return _problem; }

    void MoveTo(int screenX, int screenY);
    void Button(int button, bool down);
    // `key` is an X key name: "Right", "Return", "Escape"...
    void Key(const char* key, bool down);
    void Flush();

private:
    void* _display = nullptr;
    std::string _problem;
};

}  // namespace qm::test
