// The FFmpeg decoder on the demo's own attract video: it opens, gives the frame due at a moment
// in RGBA at the video's size, moves on with time, loops past the end, and names what is wrong
// with a file that is no video.
#include "platform/FfmpegVideo.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qm::test {
namespace {

const std::filesystem::path kVideo = std::filesystem::path(QM_SOURCE_DIR) / "games/demo/video/attract.webm";

TEST(FfmpegVideo, DecodesTheFrameDueAndLoopsPastTheEnd) {
    FfmpegVideoDecoder decoder;
    decoder.waitForFrames = true;
    std::string error;
    ASSERT_TRUE(decoder.Open(kVideo, error)) << error;
    EXPECT_EQ(decoder.width(), 960);
    EXPECT_EQ(decoder.height(), 540);
    ASSERT_GT(decoder.duration(), 5);
    StreamingPicture picture;
    EXPECT_FALSE(decoder.FrameAt(0, picture));  // not playing
    decoder.Play();
    ASSERT_TRUE(decoder.FrameAt(0, picture));
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.rgba.size(), 960u * 540 * 4);
    EXPECT_EQ(picture.rgba[3], 255);  // opaque
    const auto first = picture.serial;
    EXPECT_FALSE(decoder.FrameAt(0.01, picture));  // the same frame is still due
    ASSERT_TRUE(decoder.FrameAt(1.0, picture));
    EXPECT_GT(picture.serial, first);
    // Past the end the video starts over and frames keep coming.
    double t = 1.0;
    for (; t < decoder.duration() + 1.5; t += 0.5) decoder.FrameAt(t, picture);
    const auto late = picture.serial;
    EXPECT_TRUE(decoder.FrameAt(t + 0.5, picture));
    EXPECT_GT(picture.serial, late);
    decoder.Stop();
    EXPECT_FALSE(decoder.isPlaying());
}

TEST(FfmpegVideo, AFileThatIsNoVideoIsNamedNotPlayed) {
    const auto file = std::filesystem::temp_directory_path() / "quillmark-not-a-video.webm";
    std::ofstream(file) << "no video here";
    FfmpegVideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open(file, error));
    EXPECT_NE(error.find("video"), std::string::npos) << error;
    EXPECT_FALSE(decoder.Open("/no/such/file.webm", error));
    EXPECT_NE(error.find("cannot open the video"), std::string::npos) << error;
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace qm::test
