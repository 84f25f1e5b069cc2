// Which frames a played window draws: a table of frames, each what the scene would draw at its
// time, and whether it is drawn.
#include <gtest/gtest.h>

#include "app/FrameSkip.h"

namespace qm::app {
namespace {

using Call = RecordingRenderer::Call;

std::vector<Call> Picture(float x, float alpha) {
    return {{Call::Sprite, "Fon_1_3", {0, 0, 1920, 1080}, Color{1, 1, 1, 1}, WholePicture},
            {Call::Sprite, "Card", {x, 500, 300, 400}, Color{1, 1, 1, alpha}, WholePicture}};
}

TEST(FrameSkip, AnUnchangedFrameIsNotDrawnAFadeAtThirtyAFrameAndAnythingElseAtOnce) {
    const double f = 1.0 / 60;
    struct Step {
        const char* what;
        double at;
        std::vector<Call> frame;
        bool urgent;
        bool drawn;
    };
    const Step steps[] = {
        {"the first frame", 0, Picture(100, 1), false, true},
        {"the same picture", f, Picture(100, 1), false, false},
        {"a fade begins, half a frame later", 1.5 * f, Picture(100, 0.9f), false, false},
        {"the fade, two frames after the last drawn", 2 * f, Picture(100, 0.8f), false, true},
        {"the fade a frame later", 3 * f, Picture(100, 0.7f), false, false},
        {"the same fade step, with input", 3.5 * f, Picture(100, 0.7f), true, true},
        {"the fade, half a frame after a drawn one", 4 * f, Picture(100, 0.6f), false, false},
        {"something moved", 4.5 * f, Picture(120, 0.6f), false, true},
        {"the fade goes on", 5 * f, Picture(120, 0.5f), false, false},
        {"its last step, held back before", 6.5 * f, Picture(120, 0.5f), false, true},
        {"a picture gone", 7 * f, {Picture(120, 0.5f)[0]}, false, true},
        {"its screenshot", 7.5 * f, {Picture(120, 0.5f)[0]}, true, true},
    };
    FrameSkip skip;
    for (const Step& s : steps) EXPECT_EQ(skip.Draw(s.frame, s.at, s.urgent), s.drawn) << s.what;

    FrameSkip fade;
    ASSERT_TRUE(fade.Draw(Picture(0, 1), 0, false));
    // A new window size draws the next frame whatever it shows.
    fade.mustDraw = true;
    EXPECT_TRUE(fade.Draw(Picture(0, 0.4f), 3.2 * f, false));
}

}  // namespace
}  // namespace qm::app
