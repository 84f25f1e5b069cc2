// A real window for a drawing test: X11, the silent sound output, a window of `size` pixels
// showing a canvas of `canvas`. Null with `error` saying why when it cannot be opened.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/SdlPlatform.h"

namespace qm::test {

inline std::unique_ptr<SdlPlatform> OpenTestWindow(Vec2 size, Vec2 canvas, std::string& error) {
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformOptions options;
    options.windowed = true;
    options.windowSize = size;
    auto platform = SdlPlatform::Create(options, error);
    if (platform) platform->SetLogicalSize(canvas);
    return platform;
}

}  // namespace qm::test
