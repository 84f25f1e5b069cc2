// The window is titled as it was asked at creation and renamed by SetTitle (the game sets its own
// name there once the pack's texts are read). Run with SDL's dummy video driver, which makes real
// SDL windows without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/SdlPlatform.h"

namespace qm {
namespace {

TEST(WindowTitle, IsTheOneAskedForAndFollowsSetTitle) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        PlatformOptions po;
        po.headless = headless;
        po.windowed = true;
        po.title = "Starting";
        std::string error;
        auto platform = SdlPlatform::Create(po, error);
        ASSERT_TRUE(platform) << error;
        EXPECT_EQ(platform->title(), "Starting");
        platform->SetTitle("Der Glutweg");
        // With a window, as SDL reads the window's title back.
        EXPECT_EQ(platform->title(), "Der Glutweg");
    }
}

}  // namespace
}  // namespace qm
