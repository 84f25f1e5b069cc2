// The attract video's decoding cost: plays the demo's video through FfmpegVideoDecoder as the
// main menu does, a frame of the game every 1/60 s of video time, and measures the CPU time the
// whole process spends per second of video (the decoder's thread and the copies on the game's).
// The budget is under 20% of one core at the video's size.
//
//     build/bench/bench_video_decode [video file] [seconds of video, default 60]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/FfmpegVideo.h"

namespace {
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}
double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
    std::string file = argc > 1 ? argv[1] : std::string(QM_BENCH_SOURCE_DIR) + "/games/demo/video/attract.webm";
    double seconds = argc > 2 ? std::atof(argv[2]) : 60;
    qm::FfmpegVideoDecoder decoder;
    // Every frame is decoded and shown, however fast the machine: the cost of all of them.
    decoder.waitForFrames = true;
    std::string error;
    if (!decoder.Open(file, error)) {
        std::fprintf(stderr, "bench_video_decode: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    qm::StreamingPicture picture;
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    decoder.Play();
    long long shown = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60)
        if (decoder.FrameAt(t, picture)) ++shown;
    decoder.Stop();
    const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
    std::printf("video %dx%d, %.1f s long; %.0f s of playback, %lld frames shown\n", decoder.width(), decoder.height(), decoder.duration(),
                seconds, shown);
    std::printf("decoding: %.3f s of CPU (%.1f ms a frame) in %.3f s: %.1f%% of one core at real time\n", cpu, 1000 * cpu / shown, wall,
                100 * cpu / seconds);
    return 0;
}
